/*
 * Turns the findings that touch the requested range into quick fixes for the editor. CodeActions
 * walks the findings once and adds up to two actions for each: SuggestionOf gives the replacement
 * that the linter proposed, Silence an insertion with the suppression comment. Both are a
 * Replacement in offsets of the document's text, which Action converts to a protocol range and
 * joins with the diagnostic it answers. Findings and text must therefore belong to the same state
 * of the document.
 */
#include "VqmLspCodeActions.h"

#include <optional>
#include <tuple>

#include "VqmLspDiagnostics.h"

namespace {
using Json = VqmLspCodeActions::Json;

// The text between two byte offsets, end excluded, and what takes its place: start equal to end
// inserts, an empty text removes.
struct Replacement {
  std::size_t start = 0;
  std::size_t end = 0;
  std::string text;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// text without the blanks and line ends around it.
std::string Trimmed(const std::string& text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// A missing member counts as 0. Tuples compare the line first, so 2:9 comes before 3:0.
std::tuple<long, long> Point(const Json& position) {
  return {position.value("line", 0L), position.value("character", 0L)};
}

// Whether the protocol range meets the one from start to end.
bool Meets(const Json& range, const VqmLspText::Position& start, const VqmLspText::Position& end) {
  // Both ends count, so a bare cursor on the edge of a finding is enough: characters 3 to 8 meet a
  // cursor at 8, but not one at 9.
  return Point(range["start"]) <= std::make_tuple(end.line, end.character) &&
         std::make_tuple(start.line, start.character) <= Point(range["end"]);
}

// The linter's suggestion of finding: its text and the range it replaces, as the linter placed it.
std::optional<Replacement> SuggestionOf(const VqmLspText& text, const VqmLintFinding& finding) {
  if (!finding.suggestion) return std::nullopt;
  const VqmLintFinding::Suggestion& suggestion = *finding.suggestion;
  const std::size_t start = text.OffsetOfReport(suggestion.line, suggestion.column);
  const std::size_t end = text.OffsetOfReport(suggestion.endLine, suggestion.endColumn);
  // A range that runs backwards gives no fix; an empty one passes and becomes an insertion.
  if (suggestion.line <= 0 || start > end) return std::nullopt;
  return Replacement{start, end, suggestion.text};
}

// The edit that puts the suppression comment of rule before tag.
Replacement Silence(const VqmLspText& text, const VqmLspText::Tag& tag, const std::string& rule) {
  const std::string& t = text.GetText();
  const std::string comment = "<!-- vqm-lint: disable=" + rule + " -->";
  std::size_t lineStart = tag.start;
  while (lineStart > 0 && IsBlank(t[lineStart - 1])) --lineStart;
  // Other markup or text stands before the tag on its line, so the comment goes directly before
  // the tag and the line is not split.
  if (lineStart > 0 && t[lineStart - 1] != '\n' && t[lineStart - 1] != '\r') {
    return {tag.start, tag.start, comment + " "};
  }
  // The new line ends as the tag's own line does, or with "\n" when no line end follows.
  const std::size_t lineEnd = t.find_first_of("\r\n", tag.start);
  const std::string newline = lineEnd == std::string::npos         ? "\n"
                              : t.compare(lineEnd, 2, "\r\n") == 0 ? "\r\n"
                                                                   : t.substr(lineEnd, 1);
  // The insertion goes before the existing indentation, which stays with the tag. For a tag after
  // two spaces it is two spaces, the comment and a line end.
  return {lineStart, lineStart, t.substr(lineStart, tag.start - lineStart) + comment + newline};
}

Json Action(const std::string& title, const Json& diagnostic, const std::string& uri,
            const VqmLspText& text, const Replacement& edit) {
  return {{"title", title},
          {"kind", "quickfix"},
          {"diagnostics", Json::array({diagnostic})},
          {"edit",
           {{"changes",
             {{uri, Json::array({{{"range", VqmLspAnswers::Range(text, edit.start, edit.end)},
                                  {"newText", edit.text}}})}}}}}};
}
}  // namespace

Json VqmLspCodeActions::CodeActions(const VqmLspAnswers::Request& request) {
  Json actions = Json::array();
  for (const VqmLintFinding& finding : request.findings) {
    if (!Meets(VqmLspDiagnostics::RangeOfFinding(request.text, finding), request.position,
               request.end)) {
      continue;
    }
    const Json diagnostic = VqmLspDiagnostics::FromFinding(request.text, finding, request.uri);
    if (const auto suggestion = SuggestionOf(request.text, finding)) {
      const std::string title =
          suggestion->text.empty()
              ? "Remove \"" +
                    Trimmed(request.text.GetText().substr(suggestion->start,
                                                          suggestion->end - suggestion->start)) +
                    "\""
              : "Change to \"" + suggestion->text + "\"";
      Json fix = Action(title, diagnostic, request.uri, request.text, *suggestion);
      fix["isPreferred"] = true;
      actions.push_back(fix);
    }
    const std::string& rule = finding.rule;
    // Only a finding that starts exactly at a tag can be silenced here, since the comment has to
    // go before an element.
    const VqmLspText::Tag* tag =
        request.text.TagStartingAt(request.text.OffsetOfReport(finding.line, finding.column));
    // XML that is not well formed stops the reading inside the element, which then never ends:
    // a suppression before it would cover nothing and be a finding of its own.
    if (!tag || rule.empty() || finding.line <= 0 || rule == "mismatched-tag") continue;
    actions.push_back(Action("Silence " + rule + " for this element", diagnostic, request.uri,
                             request.text, Silence(request.text, *tag, rule)));
  }
  return actions;
}
