#include "VqmLintOutput.h"

#include <algorithm>

#include "VqmFormat.h"
#include "VqmLintRules.h"

namespace {
const char kReset[] = "\033[0m";
const char kBold[] = "\033[1m";

const char* SeverityColour(const std::string& severity) {
  if (severity == "error") return "\033[1;31m";
  if (severity == "warning") return "\033[1;35m";
  return "\033[1;36m";
}

std::string Location(const std::string& file, long line, long column) {
  std::string text = file + ":";
  if (line > 0) text += std::to_string(line) + ":";
  if (line > 0 && column > 0) text += std::to_string(column) + ":";
  return text;
}

std::string Line(const std::string& location, const std::string& severity, const std::string& text,
                 bool colour) {
  if (!colour) return location + " " + severity + ": " + text + "\n";
  return std::string(kBold) + location + kReset + " " + SeverityColour(severity) + severity + ":" +
         kReset + " " + text + "\n";
}

std::string Join(const std::vector<std::string>& items, const char* separator) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : separator) + item;
  return text;
}

VqmLintOutput::Json Region(long line, long column, long endColumn) {
  VqmLintOutput::Json region = {{"startLine", std::max(line, 1L)}};
  if (column > 0) region["startColumn"] = column;
  if (endColumn > column) region["endColumn"] = endColumn;
  return region;
}

VqmLintOutput::Json PhysicalLocation(const std::string& file, long line, long column,
                                     long endColumn) {
  return {{"physicalLocation",
           {{"artifactLocation", {{"uri", file}}}, {"region", Region(line, column, endColumn)}}}};
}
}  // namespace

std::string VqmLintOutput::Gnu(const std::vector<VqmLintFinding>& findings, bool colour) {
  std::string out;
  for (const VqmLintFinding& finding : findings) {
    std::string text = finding.message;
    if (!finding.hint.empty()) text += " (" + finding.hint + ")";
    if (!finding.situations.empty()) text += " [" + Join(finding.situations, "; ") + " only]";
    text += " [" + finding.rule + "]";
    out +=
        Line(Location(finding.file, finding.line, finding.column), finding.severity, text, colour);
    for (const VqmLintFinding::Note& note : finding.notes) {
      out += Line(Location(note.file, note.line, note.column), "note", note.message, colour);
    }
  }
  return out;
}

std::string VqmLintOutput::JsonDocument(const std::vector<VqmLintFinding>& findings,
                                        std::size_t situations) {
  Json list = Json::array();
  std::size_t errors = 0;
  for (const VqmLintFinding& finding : findings) {
    list.push_back(ToJson(finding));
    if (finding.severity == "error") ++errors;
  }
  return VqmFormat::Dump({{"findings", list},
                          {"errors", errors},
                          {"warnings", findings.size() - errors},
                          {"situations", situations}});
}

std::string VqmLintOutput::Sarif(const std::vector<VqmLintFinding>& findings) {
  Json rules = Json::array();
  for (const VqmLintRules::Rule& rule : VqmLintRules::kRules) {
    rules.push_back(
        {{"id", rule.name},
         {"shortDescription", {{"text", rule.description}}},
         {"fullDescription",
          {{"text", std::string(rule.description) + ". " + std::string(rule.why)}}},
         {"help", {{"text", VqmLintRules::Text(rule)}, {"markdown", VqmLintRules::Markdown(rule)}}},
         {"defaultConfiguration", {{"level", rule.severity}}}});
  }
  Json results = Json::array();
  for (const VqmLintFinding& finding : findings) {
    std::string text = finding.message;
    if (!finding.hint.empty()) text += " (" + finding.hint + ")";
    if (!finding.situations.empty()) text += " [" + Join(finding.situations, "; ") + " only]";
    Json result = {
        {"ruleId", finding.rule},
        {"level", finding.severity},
        {"message", {{"text", text}}},
        {"locations", Json::array({PhysicalLocation(finding.file, finding.line, finding.column,
                                                    finding.endColumn)})}};
    if (!finding.notes.empty()) {
      Json related = Json::array();
      for (std::size_t i = 0; i < finding.notes.size(); ++i) {
        const VqmLintFinding::Note& note = finding.notes[i];
        Json location = PhysicalLocation(note.file, note.line, note.column, 0);
        location["id"] = i + 1;
        location["message"] = {{"text", note.message}};
        related.push_back(location);
      }
      result["relatedLocations"] = related;
    }
    results.push_back(result);
  }
  const Json log = {
      {"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
      {"version", "2.1.0"},
      {"runs", Json::array({{{"tool", {{"driver", {{"name", "vqm lint"}, {"rules", rules}}}}},
                             {"results", results}}})}};
  return VqmFormat::Dump(log);
}

VqmLintOutput::Json VqmLintOutput::ToJson(const VqmLintFinding& finding) {
  Json notes = Json::array();
  for (const VqmLintFinding::Note& note : finding.notes) {
    notes.push_back({{"file", note.file},
                     {"line", note.line},
                     {"column", note.column},
                     {"message", note.message}});
  }
  return {{"file", finding.file},
          {"line", finding.line},
          {"column", finding.column},
          {"endColumn", finding.endColumn},
          {"severity", finding.severity},
          {"rule", finding.rule},
          {"message", finding.message},
          {"hint", finding.hint},
          {"notes", notes},
          {"situations", finding.situations}};
}

VqmLintFinding VqmLintOutput::FromJson(const Json& json) {
  VqmLintFinding finding;
  if (!json.is_object()) return finding;
  finding.file = json.value("file", "");
  finding.line = json.value("line", 0L);
  finding.column = json.value("column", 0L);
  finding.endColumn = json.value("endColumn", 0L);
  finding.severity = json.value("severity", "");
  finding.rule = json.value("rule", "");
  finding.message = json.value("message", "");
  finding.hint = json.value("hint", "");
  if (json.contains("notes") && json["notes"].is_array()) {
    for (const Json& note : json["notes"]) {
      if (!note.is_object()) continue;
      finding.notes.push_back({note.value("file", ""), note.value("line", 0L),
                               note.value("column", 0L), note.value("message", "")});
    }
  }
  if (json.contains("situations") && json["situations"].is_array()) {
    for (const Json& situation : json["situations"]) {
      if (situation.is_string()) finding.situations.push_back(situation.get<std::string>());
    }
  }
  return finding;
}
