#include "VqmExplainCommand.h"

#include <limits.h>

#include "VisQualityGPUIdentity.h"
#include "VqmExitStatus.h"
#include "VqmSession.h"
#include "VqmTextTable.h"
#include "ZULEnvironment.h"

const char* VqmExplainCommand::GetDescription() const {
  return "Show how the tools read a definition file, element by element, with the reasons";
}

void VqmExplainCommand::DeclareOptions(CLI::App& subcommand) {
  subcommand
      .add_option("file", _file,
                  "Definition file, - for standard input; default: the render mode's file on the "
                  "graphic path")
      ->type_name("FILE");
  _subcommand = &subcommand;
}

int VqmExplainCommand::Run(VqmSession& session, std::string& out, std::string& error) {
  std::string path;
  const VqmRenderModes::Entry* mode = nullptr;
  int status = _Choose(session, path, mode, error);
  // Each report becomes its row or its JSON element as it comes, so that what is kept per
  // element is its text only.
  const bool json = session.GetOptions().json;
  Json elements = Json::array();
  VqmTextTable table;
  table.SetMaxAlignedWidth(kMaxAlignedWidth);
  table.AddRow({"LINE", "ELEMENT", "OUTCOME"});
  auto take = [&](const VqmDefinitionReading::Event& event) {
    if (json) {
      elements.push_back(_Element(event));
    } else {
      table.AddRow(_Row(event));
    }
    return false;
  };
  VqmDefinitionReading reading;
  if (status == 0) {
    status = reading.Read(path, *mode, error, take);
    if (status == VqmExitStatus::kUnusable) {
      error = "cannot read " + VqmInputFile::NameOf(path) + ": " + error;
    }
  }
  if (status != 0) {
    error = "explain: " + error;
    return status;
  }
  ZULUnicodeString gpuName, gpuVendor;
  VisQualityGPUIdentity::Identify(gpuName, gpuVendor);
  if (!json) {
    const std::string vendor = gpuVendor.ToStdString();
    out = VqmInputFile::NameOf(path) + " read by the " + mode->name + " tools, device \"" +
          gpuName.ToStdString() + "\", " +
          (vendor.empty() ? "no vendor word" : "vendor \"" + vendor + "\"") + "\n" +
          table.Render(0);
    return 0;
  }
  const Json document = {
      {"file", VqmInputFile::NameOf(path)},
      {"renderMode", mode->name},
      {"gpu", {{"name", gpuName.ToStdString()}, {"vendor", gpuVendor.ToStdString()}}},
      {"elements", elements}};
  out = VqmFormat::Dump(document);
  return 0;
}

int VqmExplainCommand::_Choose(VqmSession& session, std::string& path,
                               const VqmRenderModes::Entry*& mode, std::string& error) const {
  mode = &session.GetRenderMode();
  if (_file.empty()) {
    char found[PATH_MAX];
    if (ZULGetFilePathFromOfficialVariable("ZULGraphicPath", mode->definitionFile, found,
                                           sizeof found) != 0) {
      error = std::string(mode->definitionFile) + " not found on the graphic path";
      return VqmExitStatus::kUnusable;
    }
    path = found;
    return 0;
  }
  path = _file;
  if (const int status = VqmInputFile::Resolve(path, error)) return status;
  if (_subcommand->get_option("--mode")->count() == 0) {
    mode = VqmDefinitionReading::ModesOf(path).front();
  }
  return 0;
}

VqmFormat::Json VqmExplainCommand::_Element(const VqmDefinitionReading::Event& event) {
  Json element = {{"line", event.line},
                  {"column", event.column},
                  {"depth", event.depth},
                  {"element", event.element.ToStdString()},
                  {"label", VqmDefinitionReading::Label(event)},
                  {"outcome", VqmDefinitionReading::OutcomeName(event.outcome)},
                  {"reason", VqmDefinitionReading::ReasonName(event.reason)},
                  {"message", VqmDefinitionReading::Describe(event)}};
  if (!event.attribute.IsEmpty()) element["attribute"] = event.attribute.ToStdString();
  if (!event.text.IsEmpty()) element["text"] = event.text.ToStdString();
  if (!event.detail.IsEmpty()) element["detail"] = event.detail.ToStdString();
  if (event.sectionLine != 0) element["sectionLine"] = event.sectionLine;
  return element;
}

std::vector<std::string> VqmExplainCommand::_Row(const VqmDefinitionReading::Event& event) {
  const std::string outcome = VqmDefinitionReading::OutcomeName(event.outcome);
  const std::string message = VqmDefinitionReading::Describe(event);
  std::string label;
  if (outcome != "warning" && outcome != "XML error") {
    label = std::string(2 * static_cast<std::size_t>(event.depth - 1), ' ') +
            VqmDefinitionReading::Label(event);
  }
  // Left-alone messages say so themselves.
  std::string said = message;
  if (outcome == "XML error") {
    said = "error: " + message;
  } else if (outcome == "skipped" || outcome == "warning") {
    said = outcome + ": " + message;
  }
  return {std::to_string(event.line), label, said};
}
