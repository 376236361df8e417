/*
 * Writes the linter's findings as protocol diagnostics. _Write is the single place that composes
 * one: SpanOf chooses the offsets, AppendRange turns them into positions, Message joins the texts
 * and AppendString escapes them. AppendFromFindings strings these together into large pieces for
 * sending, while FromFinding parses the same output back into a JSON value, so a code action
 * carries the diagnostic that was published. RangeOfFinding and RulesAt rest on SpanOf too, which
 * keeps hover and code actions on the range that the editor underlines.
 */
#include "VqmLspDiagnostics.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include "VqmLintRules.h"
#include "VqmLspAnswers.h"

namespace {
using Json = VqmLspDiagnostics::Json;

enum : int { kError = 1, kWarning = 2 };
// A piece that has reached this many bytes gets no more text. The check comes before appending, so
// a piece may pass the size by one diagnostic.
constexpr std::size_t kPieceSize = 1 << 20;

// The offsets of the text that a finding at line and column (from 1) up to endColumn covers: the
// element's name when the finding does not say where it ends, the start of the document for the
// whole file. A finding that starts at a tag and ends after its name covers "<" and the name as
// the text has them.
std::pair<std::size_t, std::size_t> SpanOf(const VqmLspText& text, long line, long column,
                                           long endColumn) {
  // The tests go from the least to the most exact place: no line, no usable end column, a tag at
  // the start, then the columns as given. For a Param tag at column 3, a missing end column covers
  // characters 3 to 8, the name alone; an end column after 3 covers 2 to 8, with the "<".
  if (line <= 0) return {0, 0};
  if (endColumn <= column) return VqmLspAnswers::ElementSpan(text, line, column);
  const std::size_t start = text.OffsetOfReport(line, column);
  if (const VqmLspText::Tag* tag = text.TagStartingAt(start)) return {start, tag->nameEnd};
  return {start, text.OffsetOfReport(line, endColumn)};
}

// Appends value to out as Serialized writes it: ASCII escaped here as the JSON library escapes
// it, anything else by the library (which replaces what is no UTF-8).
void AppendString(const std::string& value, std::string& out) {
  static const char kHex[] = "0123456789abcdef";
  // The whole value is checked before anything is appended, because the library writes its own
  // quotes and must get the complete string. One byte beyond ASCII hands all of it over.
  for (const char c : value) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      out += VqmLspDiagnostics::Serialized(value);
      return;
    }
  }
  out += '"';
  for (const char c : value) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

void AppendPosition(const VqmLspText::Position& position, std::string& out) {
  out += "{\"line\":";
  out += std::to_string(position.line);
  out += ",\"character\":";
  out += std::to_string(position.character);
  out += '}';
}

// Appends the protocol range of the offsets span to out, as VqmLspAnswers::Range makes it.
void AppendRange(const VqmLspText& text, std::pair<std::size_t, std::size_t> span,
                 std::string& out) {
  out += "{\"start\":";
  AppendPosition(text.ToPosition(span.first), out);
  out += ",\"end\":";
  // The end is never put before the start, even when the span comes in reversed.
  AppendPosition(text.ToPosition(std::max(span.first, span.second)), out);
  out += '}';
}

// Message m with hint h and situations a and b becomes "m (h) [a; b only]". Empty parts leave out
// their brackets as well.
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

// Only the pieces of out joined in order form the JSON array; a single piece may stop between two
// diagnostics. Text that is already in out's last piece is continued, so a caller can put the
// start of its message there first.
void VqmLspDiagnostics::AppendFromFindings(const VqmLspText& text, const Json& reading,
                                           const std::vector<VqmLintFinding>& findings,
                                           const std::string& uri, std::vector<std::string>& out) {
  const auto append = [&out](const std::string& piece) {
    if (out.empty() || out.back().size() >= kPieceSize) out.emplace_back();
    out.back() += piece;
  };
  const auto failure = reading.find("failure");
  if (failure != reading.end()) {
    // A document without a line break is marked from start to end.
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
  // The brackets are written even without findings, which gives "[]" and not an empty text.
  append("[");
  // The address is escaped once and reused for every note of every finding.
  std::string quotedUri;
  AppendString(uri, quotedUri);
  std::string diagnostic;
  for (std::size_t i = 0; i < findings.size(); ++i) {
    // Assigning keeps the buffer's capacity from one finding to the next, and puts the comma
    // before each diagnostic but the first.
    diagnostic.assign(i == 0 ? "" : ",");
    _Write(text, findings[i], quotedUri, diagnostic);
    append(diagnostic);
  }
  append("]");
}

std::string VqmLspDiagnostics::Serialized(const Json& message) {
  return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json VqmLspDiagnostics::FromFinding(const VqmLspText& text, const VqmLintFinding& finding,
                                    const std::string& uri) {
  std::string quotedUri, diagnostic;
  AppendString(uri, quotedUri);
  _Write(text, finding, quotedUri, diagnostic);
  // Parsing relies on AppendString having replaced invalid UTF-8, which the parser would otherwise
  // reject with an exception.
  return Json::parse(diagnostic);
}

void VqmLspDiagnostics::_Write(const VqmLspText& text, const VqmLintFinding& finding,
                               const std::string& quotedUri, std::string& out) {
  out += "{\"range\":";
  AppendRange(text, SpanOf(text, finding.line, finding.column, finding.endColumn), out);
  out += ",\"severity\":";
  // Any severity other than "warning" counts as an error.
  out += std::to_string(finding.severity == "warning" ? kWarning : kError);
  out += ",\"code\":";
  AppendString(finding.rule.str(), out);
  out += ",\"source\":\"vqm lint\",\"message\":";
  AppendString(Message(finding), out);
  // A rule that the table does not know still gives a diagnostic, only without a documentation
  // link.
  if (const VqmLintRules::Rule* rule = VqmLintRules::Find(finding.rule.str())) {
    out += ",\"codeDescription\":{\"href\":";
    AppendString(VqmLintRules::HelpUri(*rule), out);
    out += '}';
  }
  for (std::size_t i = 0; i < finding.notes.size(); ++i) {
    const VqmLintFinding::Note& note = finding.notes[i];
    // The first note opens the array and the last line of this method closes it; both depend on
    // notes being empty or not, so they must change together.
    out += i == 0 ? ",\"relatedInformation\":[" : ",";
    out += "{\"location\":{\"uri\":";
    out += quotedUri;
    out += ",\"range\":";
    // With 0 as the end column, SpanOf marks the name of the element that the note points to.
    AppendRange(text, SpanOf(text, note.line, note.column, 0), out);
    out += "},\"message\":";
    AppendString(note.message, out);
    out += '}';
  }
  out += finding.notes.empty() ? "}" : "]}";
}

Json VqmLspDiagnostics::RangeOfFinding(const VqmLspText& text, const VqmLintFinding& finding) {
  const auto [start, end] = SpanOf(text, finding.line, finding.column, finding.endColumn);
  return VqmLspAnswers::Range(text, start, end);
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
    // The insertion comes last on purpose: a rule counts as told only once a finding of it holds
    // the position. Tried earlier, a finding elsewhere would hide the documentation of a later one
    // that does.
    if (point(where["start"]) > at || at > point(where["end"]) ||
        !told.insert(std::string(rule->name)).second) {
      continue;
    }
    docs += (docs.empty() ? "" : "\n\n") + VqmLintRules::Markdown(*rule, "####");
    // Each added rule overwrites range, so it ends as the range of the last one added; with none
    // it keeps the caller's value.
    range = where;
  }
  return docs;
}
