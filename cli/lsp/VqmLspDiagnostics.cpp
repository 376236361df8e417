#include "VqmLspDiagnostics.h"

#include <set>
#include <tuple>

#include "VqmLintRules.h"
#include "VqmLspAnswers.h"

namespace {
using Json = VqmLspDiagnostics::Json;

enum : int { kError = 1, kWarning = 2 };
constexpr std::size_t kPieceSize = 1 << 20;

// The range of a finding at line and column (from 1) up to endColumn: the element's name when
// the finding does not say where it ends, the start of the document for the whole file. A
// finding that starts at a tag and ends after its name covers "<" and the name as the text has
// them.
Json RangeOf(const VqmLspText& text, long line, long column, long endColumn) {
  if (line <= 0) return VqmLspAnswers::Range(text, 0, 0);
  if (endColumn <= column) return VqmLspAnswers::ElementRange(text, line, column);
  const std::size_t start = text.OffsetOfReport(line, column);
  if (const VqmLspText::Tag* tag = text.TagStartingAt(start)) {
    return VqmLspAnswers::Range(text, start, tag->nameEnd);
  }
  return VqmLspAnswers::Range(text, start, text.OffsetOfReport(line, endColumn));
}

std::string Message(const VqmLintFinding& finding) {
  std::string message = finding.message;
  if (!finding.hint.empty()) message += " (" + finding.hint + ")";
  std::string situations;
  for (const VqmLintString& situation : finding.situations) {
    situations += (situations.empty() ? "" : "; ") + situation;
  }
  return situations.empty() ? message : message + " [" + situations + " only]";
}
}  // namespace

void VqmLspDiagnostics::AppendFromFindings(const VqmLspText& text, const Json& reading,
                                           const std::vector<VqmLintFinding>& findings,
                                           const std::string& uri, std::vector<std::string>& out) {
  const auto append = [&out](const std::string& piece) {
    if (out.empty() || out.back().size() >= kPieceSize) out.emplace_back();
    out.back() += piece;
  };
  const auto failure = reading.find("failure");
  if (failure != reading.end()) {
    const std::size_t firstLine = text.GetText().find('\n');
    append(Serialized(Json::array(
        {{{"range",
           VqmLspAnswers::Range(
               text, 0, firstLine == std::string::npos ? text.GetText().size() : firstLine)},
          {"severity", kError},
          {"code", "reading-failed"},
          {"source", "vqm lsp"},
          {"message", "the document could not be read: " + failure->get<std::string>() +
                          "; the next change reads it again"}}})));
    return;
  }
  append("[");
  bool first = true;
  for (const VqmLintFinding& finding : findings) {
    append((first ? "" : ",") + Serialized(FromFinding(text, finding, uri)));
    first = false;
  }
  append("]");
}

std::string VqmLspDiagnostics::Serialized(const Json& message) {
  return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json VqmLspDiagnostics::FromFinding(const VqmLspText& text, const VqmLintFinding& finding,
                                    const std::string& uri) {
  Json related = Json::array();
  for (const VqmLintFinding::Note& note : finding.notes) {
    related.push_back(
        {{"location", {{"uri", uri}, {"range", RangeOf(text, note.line, note.column, 0)}}},
         {"message", note.message}});
  }
  Json diagnostic = {{"range", RangeOfFinding(text, finding)},
                     {"severity", finding.severity == "warning" ? kWarning : kError},
                     {"code", finding.rule.str()},
                     {"source", "vqm lint"},
                     {"message", Message(finding)}};
  if (const VqmLintRules::Rule* rule = VqmLintRules::Find(finding.rule.str())) {
    diagnostic["codeDescription"] = {{"href", VqmLintRules::HelpUri(*rule)}};
  }
  if (!related.empty()) diagnostic["relatedInformation"] = related;
  return diagnostic;
}

Json VqmLspDiagnostics::RangeOfFinding(const VqmLspText& text, const VqmLintFinding& finding) {
  return RangeOf(text, finding.line, finding.column, finding.endColumn);
}

std::string VqmLspDiagnostics::RulesAt(const VqmLspText& text,
                                       const std::vector<VqmLintFinding>& findings,
                                       const VqmLspText::Position& position, Json& range) {
  auto point = [](const Json& p) {
    return std::make_tuple(p.value("line", 0L), p.value("character", 0L));
  };
  const auto at = std::make_tuple(position.line, position.character);
  std::set<std::string> told;
  std::string docs;
  for (const VqmLintFinding& finding : findings) {
    const VqmLintRules::Rule* rule = VqmLintRules::Find(finding.rule.str());
    if (!rule) continue;
    const Json where = RangeOfFinding(text, finding);
    if (point(where["start"]) > at || at > point(where["end"]) ||
        !told.insert(std::string(rule->name)).second) {
      continue;
    }
    docs += (docs.empty() ? "" : "\n\n") + VqmLintRules::Markdown(*rule, "####");
    range = where;
  }
  return docs;
}
