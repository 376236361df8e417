#include "VqmLspDiagnostics.h"

#include "VqmLspAnswers.h"

namespace {
using Json = VqmLspDiagnostics::Json;

enum : int { kError = 1, kWarning = 2 };

// The range of a finding at line and column (from 1) up to endColumn: the element's name when
// the finding does not say where it ends, the start of the document for the whole file.
Json RangeOf(const VqmLspText& text, long line, long column, long endColumn) {
  if (line <= 0) return VqmLspAnswers::Range(text, 0, 0);
  if (endColumn > column) {
    return VqmLspAnswers::Range(text, text.OffsetOfReport(line, column),
                                text.OffsetOfReport(line, endColumn));
  }
  return VqmLspAnswers::ElementRange(text, line, column);
}

std::string Message(const Json& finding) {
  std::string message = finding.value("message", "");
  const std::string hint = finding.value("hint", "");
  if (!hint.empty()) message += " (" + hint + ")";
  std::string situations;
  for (const Json& situation : finding.value("situations", Json::array())) {
    situations += (situations.empty() ? "" : "; ") + situation.get<std::string>();
  }
  return situations.empty() ? message : message + " [" + situations + " only]";
}
}  // namespace

Json VqmLspDiagnostics::FromFindings(const VqmLspText& text, const Json& reading,
                                     const std::string& uri) {
  Json diagnostics = Json::array();
  const auto failure = reading.find("failure");
  if (failure != reading.end()) {
    const std::size_t firstLine = text.GetText().find('\n');
    diagnostics.push_back(
        {{"range",
          VqmLspAnswers::Range(text, 0,
                               firstLine == std::string::npos ? text.GetText().size() : firstLine)},
         {"severity", kError},
         {"code", "reading-failed"},
         {"source", "vqm lsp"},
         {"message", "the document could not be read: " + failure->get<std::string>() +
                         "; the next change reads it again"}});
    return diagnostics;
  }
  const auto findings = reading.find("findings");
  if (findings == reading.end() || !findings->is_array()) return diagnostics;
  for (const Json& finding : *findings) {
    Json related = Json::array();
    for (const Json& note : finding.value("notes", Json::array())) {
      related.push_back(
          {{"location",
            {{"uri", uri},
             {"range", RangeOf(text, note.value("line", 0L), note.value("column", 0L), 0)}}},
           {"message", note.value("message", "")}});
    }
    Json diagnostic = {
        {"range", RangeOf(text, finding.value("line", 0L), finding.value("column", 0L),
                          finding.value("endColumn", 0L))},
        {"severity", finding.value("severity", "") == "warning" ? kWarning : kError},
        {"code", finding.value("rule", "")},
        {"source", "vqm lint"},
        {"message", Message(finding)}};
    if (!related.empty()) diagnostic["relatedInformation"] = related;
    diagnostics.push_back(diagnostic);
  }
  return diagnostics;
}
