/*
 * Turns the error at which Expat stopped into one finding that says where to look and what is
 * wrong there. Declared, CdataOpened and CdataClosed record state while the document is scanned;
 * Describe then takes Expat's code and position, reads up to 64 bytes from there through the file
 * descriptor and passes them to the helper for that kind of error. A helper returns its wording
 * and may move the finding or add a hint, note or suggestion; an empty return leaves Expat's own
 * text as the message. Describe has to run while the parser still holds its error and the
 * descriptor is open.
 */
#include "VqmLintXmlError.h"

#include <unistd.h>

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "VqmLintRules.h"
#include "VqmUtf8.h"

namespace {
// Each finding made here carries this rule, whatever Expat's code. VqmLinter compares it, along
// with the position, to recognise the reading pass's report of the same error, so the two have to
// agree.
const char kRule[] = "mismatched-tag";
// How far back a "--" is looked for the start of its comment, and how much text before a
// declaration is looked at.
constexpr long long kLookBack = 65536;

std::string Place(long line, long column) {
  return std::to_string(line) + ":" + std::to_string(column);
}

std::string Hex(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", byte);
  return text;
}

// Up to count bytes of fd from offset.
std::string BytesAt(int fd, long long offset, std::size_t count) {
  std::string bytes(count, '\0');
  // pread leaves the descriptor's own offset alone, so a reader of fd is not disturbed. A negative
  // offset or a failed read gives an empty string, and the end of the file a shorter one, so
  // callers check what they got.
  const ssize_t read = offset < 0 ? -1 : pread(fd, bytes.data(), count, offset);
  bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  return bytes;
}

// The length of the UTF-8 sequence that bytes start with; 0 when they start with none.
std::size_t Utf8Length(const std::string& bytes) {
  if (bytes.empty()) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // 0x80 to 0xBF continue a sequence, 0xC0 and 0xC1 could begin only an overlong one, and from
  // 0xF5 on the character would lie past U+10FFFF. A Latin-1 0xE9 before a quote asks for 3 bytes,
  // but 0x22 is no continuation byte, so the loop below gives 0.
  const std::size_t length = lead < 0x80   ? 1
                             : lead < 0xC2 ? 0
                             : lead < 0xE0 ? 2
                             : lead < 0xF0 ? 3
                             : lead < 0xF5 ? 4
                                           : 0;
  if (length == 0 || bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

bool IsBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

// True when the "--" that ends just before offset stands inside a comment.
bool InComment(int fd, long long offset) {
  const long long from = offset > kLookBack ? offset - kLookBack : 0;
  const std::string before = BytesAt(fd, from, static_cast<std::size_t>(offset - from));
  if (before.size() < 2 || before.compare(before.size() - 2, 2, "--") != 0) return false;
  // The nearest "<!--" counts, unless a "-->" after it has ended that comment. Searching from
  // opened + 4 keeps the hyphens of "<!--" itself from passing for an end. A comment opened more
  // than kLookBack bytes back is not found.
  const std::size_t opened = before.rfind("<!--", before.size() - 2);
  return opened != std::string::npos && before.find("-->", opened + 4) == std::string::npos;
}

// The name of the tag that text starts with ("<Name ..."): what follows "<" up to a blank, ">"
// or "/".
std::string TagName(const std::string& text) {
  std::size_t end = 1;
  while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
         text[end] != '>' && text[end] != '/') {
    ++end;
  }
  return text.substr(1, end - 1);
}

void Note(VqmLintFinding& finding, long line, long column, const std::string& message) {
  finding.notes.push_back({finding.file, line, column, message});
}

// Where Expat stopped: its position, the byte there and the bytes from it, in the file fd.
struct Stop {
  int fd;
  long line;
  long column;
  long long at;
  std::string bytes;
};

// Makes the finding about the text at line:column of length characters (on one line).
void Spans(VqmLintFinding& finding, long line, long column, std::size_t length) {
  // The end column is exclusive and length counts characters, not bytes: column 10 with length 2
  // gives 10 to 12.
  finding.line = finding.endLine = line;
  finding.column = column;
  finding.endColumn = column + static_cast<long>(length);
}

std::string EndTagMismatch(const Stop& stop, const VqmLintXmlError::Open* open,
                           VqmLintFinding& finding) {
  if (!open) return "";
  // Expat stops at the name, past the "</", so the bytes up to ">" or a blank are the name:
  // "Param>" at 3:3 gives 3:3 to 3:8.
  Spans(finding, stop.line, stop.column,
        VqmUtf8::Characters(stop.bytes.substr(0, stop.bytes.find_first_of("> \t\r\n"))));
  const std::string opened = Place(open->line, open->column);
  finding.hint = "expected </" + open->element + "> opened at " + opened;
  Note(finding, open->line, open->column, open->element + " opened here");
  return "the end tag does not close <" + open->element + "> opened at " + opened;
}

std::string InvalidToken(const Stop& stop, const std::string& declared, VqmLintFinding& finding) {
  const std::string encoding = declared.empty() ? "UTF-8" : declared;
  const std::size_t length = Utf8Length(stop.bytes);
  // A high byte is blamed on the encoding when it begins no whole UTF-8 sequence, or when the
  // declaration names another encoding, for which Utf8Length proves nothing. The name is compared
  // without case, so "utf-8" counts as UTF-8.
  if (!stop.bytes.empty() && static_cast<unsigned char>(stop.bytes[0]) >= 0x80 &&
      (length == 0 || strcasecmp(encoding.c_str(), "UTF-8") != 0)) {
    Spans(finding, stop.line, stop.column, 1);
    finding.hint = "save the file as " + encoding +
                   ", or name the encoding it has in the declaration (<?xml version=\"1.0\" "
                   "encoding=\"ISO-8859-1\"?>)";
    return "the byte " + Hex(static_cast<unsigned char>(stop.bytes[0])) + " at " +
           Place(stop.line, stop.column) + " is not " + encoding +
           (declared.empty() ? ", which a document without an encoding declaration is"
                             : ", the encoding that the declaration names");
  }
  // Expat stops just past the two hyphens, so the pair begins two columns back: a stop at 2:12 is
  // reported as 2:10 to 2:12.
  if (stop.at >= 2 && InComment(stop.fd, stop.at)) {
    Spans(finding, stop.line, stop.column - 2, 2);
    finding.hint = "write \"- -\", or end the comment before it";
    return "\"--\" at " + Place(stop.line, stop.column - 2) +
           " inside a comment: a comment may not hold two hyphens in a row";
  }
  // Reached with length 0 only when no byte could be read: a broken sequence has returned above,
  // and a byte below 0x80 has length 1.
  if (length == 0) return "";
  Spans(finding, stop.line, stop.column, 1);
  return "\"" + stop.bytes.substr(0, length) + "\" cannot stand here";
}

// A character reference ("&#0;", "&#xD800;") to a number that is no character XML allows:
// Expat stops at its "&".
std::string BadCharacterReference(const Stop& stop, VqmLintFinding& finding) {
  const std::size_t end = stop.bytes.find(';');
  if (stop.bytes.compare(0, 2, "&#") != 0 || end == std::string::npos) return "";
  const bool hexadecimal = end > 2 && (stop.bytes[2] == 'x' || stop.bytes[2] == 'X');
  const std::string digits = stop.bytes.substr(hexadecimal ? 3 : 2, end - (hexadecimal ? 3 : 2));
  // Past the last character the exact number does not matter.
  constexpr unsigned long kBeyond = 0x110000;
  unsigned long number = 0;
  for (char digit : digits) {
    const auto c = static_cast<unsigned char>(digit);
    if (!std::isxdigit(c)) return "";
    const unsigned long value = std::isdigit(c) ? c - '0' : (std::tolower(c) - 'a' + 10);
    // Capping at each digit keeps a long number from overflowing: the seventh 9 of a row of nines
    // passes 1114112 (0x110000), and from there the value stays at the cap, which is itself
    // reported as beyond the last character.
    number = std::min(number * (hexadecimal ? 16 : 10) + value, kBeyond);
  }
  Spans(finding, stop.line, stop.column, end + 1);
  finding.hint =
      "a reference may name U+0009, U+000A, U+000D, U+0020 to U+D7FF, U+E000 to U+FFFD or "
      "U+10000 to U+10FFFF; delete it, or name the character meant";
  const std::string reference = "the character reference \"" + stop.bytes.substr(0, end + 1) +
                                "\" at " + Place(stop.line, stop.column);
  if (number >= kBeyond) return reference + " names a number beyond U+10FFFF, the last character";
  char code[16];
  std::snprintf(code, sizeof code, "U+%04lX", number);
  // The order matters, as 0 is also below 0x20. The last case relies on Expat having refused the
  // number: what is left then is U+FFFE or U+FFFF.
  const char* why = number == 0                           ? "NUL is no character of a document"
                    : number < 0x20                       ? "XML allows no control character "
                                                            "but tab, line feed and carriage return"
                    : number >= 0xD800 && number < 0xE000 ? "a surrogate is half of a UTF-16 pair, "
                                                            "no character"
                                                          : "it is a noncharacter";
  return reference + " names " + code + ", which XML does not allow: " + why;
}

// A comment, processing instruction or tag that the file ends in: Expat stops at its start.
std::string Unclosed(const Stop& stop, VqmLintFinding& finding) {
  const std::string opened = " opened at " + Place(stop.line, stop.column) + " never ends";
  // The longer openings are tested first, since "<" alone would match them too.
  if (stop.bytes.compare(0, 4, "<!--") == 0) {
    Spans(finding, stop.line, stop.column, 4);
    return "the comment" + opened + " (no \"-->\" follows)";
  }
  if (stop.bytes.compare(0, 2, "<?") == 0) {
    Spans(finding, stop.line, stop.column, 2);
    return "the processing instruction" + opened + " (no \"?>\" follows)";
  }
  if (stop.bytes.compare(0, 1, "<") != 0) return "";
  const std::string tag = TagName(stop.bytes);
  Spans(finding, stop.line, stop.column, 1 + VqmUtf8::Characters(tag));
  return "the tag <" + tag + opened + " (no \">\" follows)";
}

// The element that the file ends in (none: the file has no element).
std::string Unfinished(const Stop& stop, const VqmLintXmlError::Open* open,
                       VqmLintFinding& finding) {
  // Without an open element the finding stays at Expat's position, which Describe has set.
  if (!open) return "the file holds no element";
  Spans(finding, open->line, open->column, 1 + VqmUtf8::Characters(open->element));
  finding.hint = "expected </" + open->element + "> before the end of the file";
  Note(finding, stop.line, stop.column, "the file ends here");
  return "the element <" + open->element + "> opened at " + Place(open->line, open->column) +
         " never ends: the file ends before its end tag";
}

std::string MisplacedDeclaration(const Stop& stop, VqmLintFinding& finding) {
  Spans(finding, stop.line, stop.column, 5);
  const std::string before =
      stop.at <= kLookBack ? BytesAt(stop.fd, 0, static_cast<std::size_t>(stop.at)) : "";
  // The size is compared because IsBlank is true of an empty string: a failed or short read, or a
  // declaration beyond kLookBack, must not lead to a suggestion that deletes unseen text.
  if (stop.at > 0 && static_cast<long long>(before.size()) == stop.at && IsBlank(before)) {
    // The range runs from 1:1 up to the declaration. As the finding names no attribute,
    // TargetValue makes VqmLinter's Place keep this range, where TargetElementName could have it
    // replaced by a tag's name.
    finding.suggestion = VqmLintFinding::Suggestion{
        "", VqmLintFinding::Suggestion::TargetValue, 1, 1, stop.line, stop.column};
    finding.hint = "delete the blank text before it";
  }
  return "the declaration at " + Place(stop.line, stop.column) +
         " is not at the start of the file: nothing may stand before it, not even a blank or a "
         "comment";
}
}  // namespace

void VqmLintXmlError::Declared(const char* encoding) { _encoding = encoding ? encoding : ""; }

void VqmLintXmlError::CdataOpened(long line, long column) {
  _cdataLine = line;
  _cdataColumn = column;
}

void VqmLintXmlError::CdataClosed() { _cdataLine = _cdataColumn = 0; }

VqmLintFinding VqmLintXmlError::Describe(XML_Parser expat, int fd, const std::string& name,
                                         const Open* open) const {
  const XML_Error code = XML_GetErrorCode(expat);
  // Expat counts lines from 1 but columns from 0, hence the added 1.
  Stop stop{fd, static_cast<long>(XML_GetCurrentLineNumber(expat)),
            static_cast<long>(XML_GetCurrentColumnNumber(expat)) + 1,
            static_cast<long long>(XML_GetCurrentByteIndex(expat)), ""};
  stop.bytes = BytesAt(fd, stop.at, 64);
  VqmLintFinding finding;
  // Set before the helpers run, because Note copies the file name from the finding.
  finding.file = name;
  finding.line = stop.line;
  finding.column = stop.column;
  finding.rule = kRule;
  finding.severity = std::string(VqmLintRules::SeverityOf(kRule));
  std::string what;
  switch (code) {
    case XML_ERROR_TAG_MISMATCH:
      what = EndTagMismatch(stop, open, finding);
      break;
    case XML_ERROR_INVALID_TOKEN:
    // A character cut off by the end of the file has too few bytes for Utf8Length, so InvalidToken
    // names its first byte.
    case XML_ERROR_PARTIAL_CHAR:
      what = InvalidToken(stop, _encoding, finding);
      break;
    case XML_ERROR_UNCLOSED_TOKEN:
      what = Unclosed(stop, finding);
      break;
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
      if (_cdataLine == 0) break;
      // 9 is the length of "<![CDATA[". The finding moves to that opening, and Expat's position
      // goes into the note.
      Spans(finding, _cdataLine, _cdataColumn, 9);
      Note(finding, stop.line, stop.column, "the file ends here");
      what = "the CDATA section opened at " + Place(_cdataLine, _cdataColumn) +
             " never ends (no \"]]>\" follows)";
      break;
    // Expat gives this code both for a file without any element and for one that ends inside an
    // element; open tells them apart.
    case XML_ERROR_NO_ELEMENTS:
      what = Unfinished(stop, open, finding);
      break;
    case XML_ERROR_MISPLACED_XML_PI:
      what = MisplacedDeclaration(stop, finding);
      break;
    case XML_ERROR_BAD_CHAR_REF:
      what = BadCharacterReference(stop, finding);
      break;
    default:
      break;
  }
  const std::string expatSays = XML_ErrorString(code) ? XML_ErrorString(code) : "error";
  // With a wording the message reads "not well-formed XML (Expat's text): wording", without one
  // "not well-formed XML: Expat's text".
  finding.message = "not well-formed XML" +
                    (what.empty() ? ": " + expatSays : " (" + expatSays + "): " + what) +
                    "; the reading stops here";
  return finding;
}
