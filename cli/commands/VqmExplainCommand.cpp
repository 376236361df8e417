/*
 * Shows how one definition file was read, as JSON or as a text table, with lint's findings placed
 * at the elements they concern. Run first lets _Choose settle the path and the render mode;
 * _Findings then collects one Report per reader event and a map of findings keyed by line and
 * column. Both have to be complete before the first row is made, because a finding can replace the
 * outcome of its element. Run then walks the reports in reading order and takes each element's
 * findings out of the map.
 */
#include "VqmExplainCommand.h"

#include <limits.h>

#include <algorithm>
#include <numeric>
#include <tuple>

#include "VisQualityGPUIdentity.h"
#include "VqmExitStatus.h"
#include "VqmLintSituation.h"
#include "VqmLintText.h"
#include "VqmSession.h"
#include "VqmTextTable.h"
#include "ZULEnvironment.h"

namespace {
// Which findings repeat an earlier one: the same rule and message at the same place (the
// reading and the text pass may both tell it). Sorted, not compared pairwise: one element with a
// million attributes has a million findings at its start tag.
std::vector<bool> Repeated(const std::vector<VqmLintFinding>& found) {
  // The tuple holds references into found and copies no text, so found must stay unchanged while
  // keys are compared.
  const auto key = [&](std::size_t i) {
    const VqmLintFinding& f = found[i];
    return std::tie(f.line, f.column, f.rule.str(), f.message);
  };
  std::vector<std::size_t> order(found.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  // Equal keys keep their index order, so the earliest one stays and the later ones are marked.
  // With findings A, B, A the order becomes 0, 2, 1, and index 2 alone is marked.
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
  std::vector<bool> repeated(found.size(), false);
  for (std::size_t k = 1; k < order.size(); ++k) {
    repeated[order[k]] = key(order[k]) == key(order[k - 1]);
  }
  return repeated;
}
}  // namespace

const char* VqmExplainCommand::GetDescription() const {
  return "Show how the tools read a definition file, element by element, with the reasons";
}

void VqmExplainCommand::DeclareOptions(CLI::App& subcommand) {
  subcommand
      .add_option("file", _file,
                  "Definition file, - for standard input; default: the render mode's file on the "
                  "graphic path")
      ->type_name("FILE");
  // _Choose asks the subcommand after parsing whether --mode was given, so DeclareOptions has to
  // come before a Run with a FILE.
  _subcommand = &subcommand;
}

int VqmExplainCommand::Run(VqmSession& session, std::string& out, std::string& error) {
  std::string path;
  const VqmRenderModes::Entry* mode = nullptr;
  int status = _Choose(session, path, mode, error);
  const bool json = session.GetOptions().json;
  std::vector<Report> reports;
  Findings findings;
  if (status == 0) {
    status = _Findings(path, *mode, json, reports, findings, error);
    if (status == VqmExitStatus::kUnusable) {
      error = "cannot read " + VqmInputFile::NameOf(path) + ": " + error;
    }
  }
  if (status != 0) {
    error = "explain: " + error;
    return status;
  }
  Json elements = Json::array();
  VqmTextTable table;
  table.SetMaxAlignedWidth(kMaxAlignedWidth);
  table.AddRow({"LINE", "ELEMENT", "OUTCOME"});
  for (Report& report : reports) {
    std::vector<VqmLintFinding> at;
    // The findings of an element go to its first report; lint's finding of a report of its own
    // says what that report says.
    const auto found = findings.find({report.line, report.column});
    // A warning can share the position of its element and must not take the findings meant for the
    // element's own report. Erasing the entry keeps a later report at the same place from using
    // the moved-from findings.
    if (found != findings.end() && !report.warning) {
      for (VqmLintFinding& finding : found->second) {
        if (finding.rule != report.rule) at.push_back(std::move(finding));
      }
      findings.erase(found);
    }
    if (json) {
      for (const VqmLintFinding& finding : at) {
        Json entry = {
            {"rule", finding.rule}, {"severity", finding.severity}, {"message", finding.message}};
        entry["hint"] = finding.hint.str();
        // push_back on a missing key creates the array, so an element without findings has no
        // "findings" key.
        report.element["findings"].push_back(entry);
      }
      elements.push_back(std::move(report.element));
      continue;
    }
    // A warning that lint makes a finding of is told as that finding, at its element.
    if (report.warning && !report.rule.empty()) continue;
    std::size_t next = 0;
    // The first finding takes the place of the word applied. A skipped or left-alone element keeps
    // its own outcome and gets its findings in rows below, so three findings make three rows for
    // an applied element and four for a skipped one.
    if (report.applied && !at.empty()) report.row.back() = _Said(at[next++], report.label);
    table.AddRow(report.row);
    for (; next < at.size(); ++next) {
      table.AddRow({report.row.front(), "", _Said(at[next], report.label)});
    }
  }
  ZULUnicodeString gpuName, gpuVendor;
  VisQualityGPUIdentity::Identify(gpuName, gpuVendor);
  if (!json) {
    const std::string vendor = gpuVendor.ToStdString();
    out = VqmTextTable::Visible(VqmInputFile::NameOf(path) + " read by the " + mode->name +
                                " tools, device \"" + gpuName.ToStdString() + "\", " +
                                (vendor.empty() ? "no vendor word" : "vendor \"" + vendor + "\"")) +
          "\n" + table.Render(0);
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

int VqmExplainCommand::_Findings(const std::string& path, const VqmRenderModes::Entry& mode,
                                 bool json, std::vector<Report>& reports, Findings& findings,
                                 std::string& error) {
  std::vector<VqmLintFinding> found;
  const int status = VqmLintSituation::ReadBy(
      path, mode,
      [&](const VqmDefinitionReading::Event& event) { reports.push_back(_Report(event, json)); },
      found, error);
  if (status != 0) return status;
  // The checks of the texts themselves; a file that the reading read can be scanned.
  VqmLintText::Result text;
  std::string ignored;
  VqmLintText::Scan(path, path, text, ignored);
  // Text findings go behind those of the reading, so where both tell the same thing Repeated marks
  // the one from the text.
  found.insert(found.end(), text.findings.begin(), text.findings.end());
  const std::vector<bool> repeated = Repeated(found);
  for (std::size_t i = 0; i < found.size(); ++i) {
    // A finding is moved out only here, after Repeated is done comparing texts. Findings at one
    // start tag keep the order they have in found.
    if (!repeated[i]) findings[{found[i].line, found[i].column}].push_back(std::move(found[i]));
  }
  return 0;
}

VqmExplainCommand::Report VqmExplainCommand::_Report(const VqmDefinitionReading::Event& event,
                                                     bool json) {
  Report report;
  report.line = event.line;
  report.column = event.column;
  report.applied = event.outcome == VisQualityParserObserver::OutcomeApplied;
  report.warning = event.outcome == VisQualityParserObserver::OutcomeWarning;
  report.rule = VqmLintSituation::RuleAndMessage(event).first;
  report.label = VqmDefinitionReading::Label(event);
  // Only the form that Run will print is built; the other member stays empty.
  if (json) {
    report.element = _Element(event);
  } else {
    report.row = _Row(event);
  }
  return report;
}

std::string VqmExplainCommand::_Said(const VqmLintFinding& finding, const std::string& label) {
  std::string message = finding.message;
  // The label has its own cell, so a message that begins with it loses that part: for the label
  // Param Name="Level", the message Param Name="Level": TEXT becomes TEXT. A message shorter than
  // the label compares unequal and stays whole.
  if (message.compare(0, label.size() + 2, label + ": ") == 0) message.erase(0, label.size() + 2);
  return finding.severity + ": " + message +
         (finding.hint.empty() ? "" : " (" + finding.hint + ")") + " [" + finding.rule + "]";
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
  // A --mode on the command line beats the file name: VisQualityGIPresetDefinition.xml is read by
  // gi on its own, but by dynamic with --mode dynamic. front() relies on ModesOf giving at least
  // one mode.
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
    // The document element has depth 1 and no indent, its children depth 2 and two blanks. The
    // depth must be at least 1 here, since 0 would wrap to a huge length.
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
