#include "VqmLspWorker.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "VqmEditWorkerProcess.h"
#include "VqmJson.h"
#include "VqmLintConfig.h"
#include "VqmLintOutput.h"
#include "VqmLinter.h"
#include "VqmSession.h"
#include "VqmShowCommand.h"

namespace {
using Json = VqmLspWorker::Json;

Json Error(const std::string& text) { return {{"error", text}}; }

Json AttributesJson(const ZULISAXAttributes_var& attributes) {
  Json object = Json::object();
  const unsigned int count = attributes ? attributes->GetLength() : 0;
  for (unsigned int i = 0; i < count; ++i) {
    ZULUnicodeString name, value;
    if (attributes->GetNameAt(i, name) < 0 || attributes->GetValueAt(i, value) < 0) continue;
    object[name.ToStdString()] = value.ToStdString();
  }
  return object;
}
}  // namespace

int VqmLspWorker::Serve(std::istream& in, int channel, std::string& error) {
  std::error_code failure;
  _folder = (std::filesystem::temp_directory_path(failure) / "vqm-lsp-XXXXXX").string();
  if (failure || !mkdtemp(_folder.data())) {
    error = "cannot make a temporary folder for the documents";
    VqmEditWorkerProcess::WriteLine(channel, Error(error));
    return 1;
  }
  bool written = VqmEditWorkerProcess::WriteLine(channel, {{"ready", true}});
  std::string line;
  while (written && std::getline(in, line)) {
    written = VqmEditWorkerProcess::WriteLine(channel, _Answer(line));
  }
  std::filesystem::remove_all(_folder, failure);
  return 0;
}

Json VqmLspWorker::EventJson(const VqmDefinitionReading::Event& event) {
  return {{"line", event.line},
          {"column", event.column},
          {"depth", event.depth},
          {"outcome", VqmDefinitionReading::OutcomeName(event.outcome)},
          {"reason", VqmDefinitionReading::ReasonName(event.reason)},
          {"element", event.element.ToStdString()},
          {"attributes", AttributesJson(event.attributes)},
          {"attribute", event.attribute.ToStdString()},
          {"message", VqmDefinitionReading::Describe(event)},
          {"label", VqmDefinitionReading::Label(event)}};
}

Json VqmLspWorker::_Answer(const std::string& line) {
  const Json request = VqmJson::Parse(line);
  if (!request.is_object() || request.value("op", "") != "read" || !request.contains("text") ||
      !request["text"].is_string()) {
    return Error("expected {\"op\": \"read\", \"text\": ...}");
  }
  const Json path = request.value("path", Json());
  return _Read(request["text"].get<std::string>(), request.value("name", ""),
               path.is_string() ? path.get<std::string>() : "");
}

Json VqmLspWorker::_Read(const std::string& text, const std::string& name,
                         const std::string& documentPath) {
  const VqmRenderModes::Entry& mode = _session.GetRenderMode();
  const std::string path = (std::filesystem::path(_folder) / mode.definitionFile).string();
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    if (!file.flush()) return Error("cannot write the document into " + _folder);
  }
  VqmDefinitionReading reading;
  Json state;
  std::string error;
  const int status = reading.Read(path, mode, error, nullptr, [&](VisQualityToolsImpl& tools) {
    state = VqmShowCommand::Document(tools, _session);
  });
  if (status != 0) return Error(error);
  Json events = Json::array();
  for (const auto& event : reading.GetEvents()) events.push_back(EventJson(event));
  Json findings;
  if (_Lint(text, name.empty() ? mode.definitionFile : name, documentPath, findings, error) != 0) {
    return Error(error);
  }
  return {{"result", {{"events", events}, {"state", state}, {"findings", findings}}}};
}

int VqmLspWorker::_Lint(const std::string& text, const std::string& name, const std::string& path,
                        Json& findings, std::string& error) {
  VqmLintConfig config;
  if (VqmLintConfig::For(path, VqmLintConfig(), config, error) != 0) return 1;
  const VqmOptions& options = _session.GetOptions();
  VqmLinter linter(options, VqmLinter::ChoosesSituation(options) ? VqmLinter::SituationGiven
                                                                 : VqmLinter::SituationsOfFile);
  VqmLinter::Result result;
  if (linter.Lint({"", text, name}, result, error) != 0) return 1;
  config.Apply(result.findings);
  findings = Json::array();
  for (const VqmLintFinding& finding : result.findings) {
    findings.push_back(VqmLintOutput::ToJson(finding));
  }
  return 0;
}
