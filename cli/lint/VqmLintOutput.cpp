/*
 * Renders lint findings as terminal lines, a JSON document or a SARIF log, and carries single
 * findings to JSON and back. The functions are stateless, so the order of the findings handed in
 * is the order of the output. Columns arrive counted in characters; the terminal and JSON forms
 * pass them on, while the SARIF form converts them to UTF-16 units with the help of the document's
 * text. That form also numbers repeated findings as it goes, so the order of equal findings
 * decides their fingerprints.
 */
#include "VqmLintOutput.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>

#include "VqmFormat.h"
#include "VqmJson.h"
#include "VqmLintRules.h"
#include "VqmTextTable.h"

namespace {
const char kReset[] = "\033[0m";
// The names of the suggestions' targets in JSON, in the order of ETarget.
const char* const kTargets[] = {"elementName", "attributeName", "value", "piece"};
const char kBold[] = "\033[1m";

// Anything but an error or a warning gets cyan; this is how the "note" lines get their colour.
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

// One line of the gnu format; control characters of the file name and the text (a quoted byte
// or name of the document) are written visibly.
std::string Line(const std::string& location, const std::string& severity, const std::string& text,
                 bool colour) {
  // Text and location go through Visible before the colour sequences are added. The other way
  // round, the escape characters of the colours would be made visible too.
  const std::string shown = VqmTextTable::Visible(text);
  if (!colour) return VqmTextTable::Visible(location) + " " + severity + ": " + shown + "\n";
  return std::string(kBold) + VqmTextTable::Visible(location) + kReset + " " +
         SeverityColour(severity) + severity + ":" + kReset + " " + shown + "\n";
}

// The separator depends on the text built so far, not on the index, so empty items at the front
// leave no separator behind: "", "a", "b" with "; " give "a; b".
std::string Join(const std::vector<VqmLintString>& items, const char* separator) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : separator) + item;
  return text;
}

// The UTF-16 column of the character column (from 1) of a line of UTF-8 text: a character
// beyond the basic plane (four bytes) is two UTF-16 units.
long Utf16Column(const std::string& line, long column) {
  // Both counters start at 1 because columns do. For the line "é😀x" and column 3, é adds one unit
  // and the emoji two, so x stands at UTF-16 column 4.
  long units = 1;
  long characters = 1;
  for (std::size_t i = 0; i < line.size() && characters < column; ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    // Continuation bytes belong to a character that its lead byte has already counted.
    if ((byte & 0xC0) == 0x80) continue;
    units += byte >= 0xF0 ? 2 : 1;
    ++characters;
  }
  // Characters beyond the end of the line count one unit each. With an empty line the column
  // therefore comes back unchanged, which is what Region relies on when it has no text for a file.
  return units + (column - characters);
}

// The text of line (from 1) of text, "" past its end.
std::string LineOf(const std::string& text, long line) {
  std::size_t start = 0;
  for (long at = 1; at < line; ++at) {
    start = text.find('\n', start);
    if (start == std::string::npos) return "";
    ++start;
  }
  // Without a further newline, find gives npos and the count becomes larger than the rest, which
  // substr cuts to the end of the text. A carriage return before the newline stays in the result.
  return text.substr(start, text.find('\n', start) - start);
}

// A path as a URI reference: every byte but the unreserved characters and "/" percent-encoded.
std::string Encoded(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri;
  for (char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    // The test works on bytes, so a UTF-8 é becomes "%C3%A9" and a space "%20". A percent sign is
    // encoded as well, so a path must be encoded only once.
    if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
      uri += c;
    } else {
      uri += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return uri;
}

// The fingerprint of a finding: its rule and message (without the line numbers that some
// messages name) and how many identical ones come before it in its file, so that it stays the
// same when unrelated lines move. FNV-1a, 64 bits, in hexadecimal.
std::string Fingerprint(const std::string& key, std::size_t occurrence) {
  // The multiplication wraps modulo 2^64, as the hash expects. Any change to the constants, the
  // key or the newline before the occurrence gives every finding a new fingerprint, and consumers
  // would no longer match it with earlier results.
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : key + "\n" + std::to_string(occurrence)) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  }
  // Sixteen digits, padded with zeros, and the terminating null.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// The message without the numbers after "line " (some messages name the line of a section).
std::string WithoutLineNumbers(const std::string& message) {
  const std::string kLine = "line ";
  std::string text;
  std::size_t at = 0;
  for (std::size_t found; (found = message.find(kLine, at)) != std::string::npos;) {
    std::size_t digits = found + kLine.size();
    text += message.substr(at, digits - at);
    while (digits < message.size() && std::isdigit(static_cast<unsigned char>(message[digits]))) {
      ++digits;
    }
    at = digits;
  }
  return text + message.substr(at);
}

// Hint, situations and severity are left out, so changing them keeps a finding's fingerprint;
// renaming the file or rewording the message does not.
std::string FingerprintKey(const VqmLintFinding& finding) {
  return finding.file + "\n" + finding.rule + "\n" + WithoutLineNumbers(finding.message);
}

// Writes the SARIF locations of one log: file names as URIs, columns in UTF-16 units.
class SarifLocations {
 public:
  // Only a reference to the texts is kept, so they must outlive this object. Normalising the
  // folder is purely textual and does not touch the disk.
  SarifLocations(const VqmLintOutput::Texts& texts, const std::string& folder)
      : _texts(texts), _folder(std::filesystem::path(folder).lexically_normal()) {}

  // Mind the order of the arguments: the end column comes before the end line here, but Region
  // takes the end line first. Notes pass 0 as end column and get a region with a start only.
  VqmLintOutput::Json Physical(const std::string& file, long line, long column, long endColumn,
                               long endLine = 0) const {
    return {{"physicalLocation",
             {{"artifactLocation", Artifact(file)},
              {"region", Region(file, line, column, endLine, endColumn)}}}};
  }

  // The region from line:column to just before endLine (line when 0):endColumn.
  VqmLintOutput::Json Region(const std::string& file, long line, long column, long endLine,
                             long endColumn) const {
    // SARIF counts lines from 1, so a finding without a line (0) is shown at the first line of its
    // file.
    VqmLintOutput::Json region = {{"startLine", std::max(line, 1L)}};
    const auto text = _texts.find(file);
    const std::string lineText = text == _texts.end() ? "" : LineOf(text->second, line);
    if (column > 0) region["startColumn"] = Utf16Column(lineText, column);
    // A region over several lines needs the text of its last line to convert the end column, since
    // the characters before that column are there and not on the first line.
    if (endLine > line) {
      region["endLine"] = endLine;
      const std::string endText = text == _texts.end() ? "" : LineOf(text->second, endLine);
      if (endColumn > 0) region["endColumn"] = Utf16Column(endText, endColumn);
    } else if (endColumn > column) {
      // The end is exclusive: an attribute at columns 14 to 26 has end column 27. An end that does
      // not lie behind the start is left out, which also covers an end column of 0.
      region["endColumn"] = Utf16Column(lineText, endColumn);
    }
    return region;
  }

  // Relative to %SRCROOT% (the working folder) when the file is under it, else a file URI.
  VqmLintOutput::Json Artifact(const std::string& file) const {
    // An absolute file name replaces the folder in this join, so both kinds of name work. For the
    // folder "/work", "a/./b.xml" becomes "/work/a/b.xml" and then "a/b.xml", while "../x.xml"
    // becomes "/x.xml" and gets a file URI.
    const std::filesystem::path path = (_folder / file).lexically_normal();
    const std::filesystem::path relative = path.lexically_relative(_folder);
    // The relative path is empty when none can be formed, so this test must come before its first
    // element is read.
    if (!relative.empty() && *relative.begin() != "..") {
      return {{"uri", Encoded(relative.generic_string())}, {"uriBaseId", "%SRCROOT%"}};
    }
    return {{"uri", "file://" + Encoded(path.generic_string())}};
  }

  // The URI of the working folder, ending in "/".
  std::string Root() const {
    // The folder must not be empty, because its last character is read below. The ending slash
    // makes relative URIs resolve inside the folder instead of beside it.
    const std::string folder = _folder.generic_string();
    return "file://" + Encoded(folder) + (folder.back() == '/' ? "" : "/");
  }

 private:
  const VqmLintOutput::Texts& _texts;
  std::filesystem::path _folder;
};
}  // namespace

std::string VqmLintOutput::Gnu(const std::vector<VqmLintFinding>& findings, bool colour) {
  std::string out;
  for (const VqmLintFinding& finding : findings) {
    // The text is put together completely before Line sees it, so control characters in the hint
    // or the situations are made visible like those of the message.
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
  // Whatever is not an error counts as a warning: five findings with two errors give three
  // warnings.
  return VqmFormat::Dump({{"findings", list},
                          {"errors", errors},
                          {"warnings", findings.size() - errors},
                          {"situations", situations}});
}

std::string VqmLintOutput::Sarif(const std::vector<VqmLintFinding>& findings, const Texts& texts,
                                 const std::string& workingFolder) {
  // The log lists the whole rule table, including rules without a finding in this run.
  Json rules = Json::array();
  for (const VqmLintRules::Rule& rule : VqmLintRules::kRules) {
    rules.push_back(
        {{"id", rule.name},
         {"shortDescription", {{"text", rule.description}}},
         {"fullDescription",
          {{"text", std::string(rule.description) + ". " + std::string(rule.why)}}},
         {"help", {{"text", VqmLintRules::Text(rule)}, {"markdown", VqmLintRules::Markdown(rule)}}},
         {"helpUri", VqmLintRules::HelpUri(rule)},
         {"defaultConfiguration", {{"level", rule.severity}}}});
  }
  const SarifLocations locations(texts, workingFolder);
  // How often each fingerprint key has been seen so far. The first finding with a key is hashed
  // with 0, an identical second one with 1, so the two stay distinct.
  std::map<std::string, std::size_t> occurrences;
  Json results = Json::array();
  for (const VqmLintFinding& finding : findings) {
    // Same composition as in Gnu, but without the rule at the end, as ruleId carries it. Keep the
    // two in step.
    std::string text = finding.message;
    if (!finding.hint.empty()) text += " (" + finding.hint + ")";
    if (!finding.situations.empty()) text += " [" + Join(finding.situations, "; ") + " only]";
    const std::string key = FingerprintKey(finding);
    Json result = {
        {"ruleId", finding.rule},
        {"level", finding.severity},
        {"message", {{"text", text}}},
        {"locations", Json::array({locations.Physical(finding.file, finding.line, finding.column,
                                                      finding.endColumn, finding.endLine)})},
        {"partialFingerprints", {{"vqmFinding/v1", Fingerprint(key, occurrences[key]++)}}}};
    // A suggestion without a line has no region to replace, so it yields no fix.
    if (finding.suggestion && finding.suggestion->line > 0) {
      const VqmLintFinding::Suggestion& suggestion = *finding.suggestion;
      const Json replacement = {
          {"deletedRegion", locations.Region(finding.file, suggestion.line, suggestion.column,
                                             suggestion.endLine, suggestion.endColumn)},
          {"insertedContent", {{"text", suggestion.text}}}};
      // SARIF wants arrays at these levels even for a single fix, change or replacement, hence the
      // explicit Json::array calls. An empty suggestion text deletes the region.
      result["fixes"] =
          Json::array({{{"description",
                         {{"text", suggestion.text.empty() ? std::string("remove the text")
                                                           : "write \"" + suggestion.text + "\""}}},
                        {"artifactChanges",
                         Json::array({{{"artifactLocation", locations.Artifact(finding.file)},
                                       {"replacements", Json::array({replacement})}}})}}});
    }
    if (!finding.notes.empty()) {
      Json related = Json::array();
      for (std::size_t i = 0; i < finding.notes.size(); ++i) {
        const VqmLintFinding::Note& note = finding.notes[i];
        Json location = locations.Physical(note.file, note.line, note.column, 0);
        // Ids count from 1, in the order of the notes.
        location["id"] = i + 1;
        location["message"] = {{"text", note.message}};
        related.push_back(location);
      }
      result["relatedLocations"] = related;
    }
    results.push_back(result);
  }
  const Json driver = {{"name", "vqm lint"},
                       {"version", VQM_TOOL_VERSION},
                       {"informationUri", VqmLintRules::DocumentationUri()},
                       {"rules", rules}};
  // originalUriBaseIds tells readers what the %SRCROOT% of Artifact stands for, and columnKind
  // must agree with the unit that Utf16Column produces.
  const Json run = {{"tool", {{"driver", driver}}},
                    {"originalUriBaseIds", {{"%SRCROOT%", {{"uri", locations.Root()}}}}},
                    {"columnKind", "utf16CodeUnits"},
                    {"results", results}};
  const Json log = {{"$schema", "https://json.schemastore.org/sarif-2.1.0.json"},
                    {"version", "2.1.0"},
                    {"runs", Json::array({run})}};
  return VqmFormat::Dump(log);
}

VqmLintOutput::Json VqmLintOutput::ToJson(const VqmLintFinding& finding) {
  // Each key appended, without the search for it that an initializer list's object makes.
  Json notes = Json::array();
  for (const VqmLintFinding::Note& note : finding.notes) {
    Json made;
    VqmJson::Append(made, "file", note.file.str());
    VqmJson::Append(made, "line", note.line);
    VqmJson::Append(made, "column", note.column);
    VqmJson::Append(made, "message", note.message);
    notes.push_back(std::move(made));
  }
  Json situations = Json::array();
  for (const auto& situation : finding.situations) situations.push_back(situation.str());
  Json json;
  // Eleven keys are written for each finding; attribute, piece and suggestion come only when set,
  // which makes 14 at most. Raise the number when adding a key.
  VqmJson::Reserve(json, 14);
  VqmJson::Append(json, "file", finding.file.str());
  VqmJson::Append(json, "line", finding.line);
  VqmJson::Append(json, "column", finding.column);
  // An unset end line is written as the start line, so FromJson gives back that line and not 0.
  // Region treats both alike, as neither lies behind the start line.
  VqmJson::Append(json, "endLine", finding.endLine > 0 ? finding.endLine : finding.line);
  VqmJson::Append(json, "endColumn", finding.endColumn);
  VqmJson::Append(json, "severity", finding.severity.str());
  VqmJson::Append(json, "rule", finding.rule.str());
  VqmJson::Append(json, "message", finding.message);
  VqmJson::Append(json, "hint", finding.hint.str());
  VqmJson::Append(json, "notes", std::move(notes));
  VqmJson::Append(json, "situations", std::move(situations));
  if (!finding.attribute.empty()) VqmJson::Append(json, "attribute", finding.attribute);
  if (!finding.piece.empty()) VqmJson::Append(json, "piece", finding.piece.str());
  if (finding.suggestion) {
    const VqmLintFinding::Suggestion& suggestion = *finding.suggestion;
    Json made;
    VqmJson::Append(made, "text", suggestion.text.str());
    // The enum value is the index here, and FromJson turns the index back into the enum, so
    // kTargets and ETarget must change together.
    VqmJson::Append(made, "target", kTargets[suggestion.target]);
    VqmJson::Append(made, "line", suggestion.line);
    VqmJson::Append(made, "column", suggestion.column);
    VqmJson::Append(made, "endLine", suggestion.endLine);
    VqmJson::Append(made, "endColumn", suggestion.endColumn);
    VqmJson::Append(json, "suggestion", std::move(made));
  }
  return json;
}

VqmLintFinding VqmLintOutput::FromJson(const Json& json) {
  VqmLintFinding finding;
  // For an object, value() below supplies the default when a key is missing, but throws when the
  // key holds an incompatible type.
  if (!json.is_object()) return finding;
  finding.file = json.value("file", "");
  finding.line = json.value("line", 0L);
  finding.column = json.value("column", 0L);
  finding.endColumn = json.value("endColumn", 0L);
  finding.endLine = json.value("endLine", 0L);
  finding.attribute = json.value("attribute", "");
  finding.piece = json.value("piece", "");
  const Json suggestion = json.value("suggestion", Json());
  // A missing suggestion reads as null and fails the first test. Without a string as text the
  // whole suggestion is dropped, so the get below cannot meet another type.
  if (suggestion.is_object() && suggestion.value("text", Json()).is_string()) {
    VqmLintFinding::Suggestion made;
    made.text = suggestion["text"].get<std::string>();
    const std::string target = suggestion.value("target", "");
    // A target name that is not in the table leaves the target as Suggestion initialises it.
    for (std::size_t i = 0; i < std::size(kTargets); ++i) {
      if (target == kTargets[i]) made.target = static_cast<VqmLintFinding::Suggestion::ETarget>(i);
    }
    made.line = suggestion.value("line", 0L);
    made.column = suggestion.value("column", 0L);
    made.endLine = suggestion.value("endLine", 0L);
    made.endColumn = suggestion.value("endColumn", 0L);
    finding.suggestion = made;
  }
  finding.severity = json.value("severity", "");
  finding.rule = json.value("rule", "");
  finding.message = json.value("message", "");
  finding.hint = json.value("hint", "");
  // The key must be checked first, because operator[] on a const object requires it to exist.
  // Entries that are no objects are passed over, and the remaining notes are still read.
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
