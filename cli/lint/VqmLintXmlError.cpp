#include "VqmLintXmlError.h"

#include <unistd.h>

#include <strings.h>
#include <cctype>
#include <cstdio>

#include "VqmLintRules.h"

namespace {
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
  const ssize_t read = offset < 0 ? -1 : pread(fd, bytes.data(), count, offset);
  bytes.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
  return bytes;
}

// The length of the UTF-8 sequence that bytes start with; 0 when they start with none.
std::size_t Utf8Length(const std::string& bytes) {
  if (bytes.empty()) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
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
  const long line = static_cast<long>(XML_GetCurrentLineNumber(expat));
  const long column = static_cast<long>(XML_GetCurrentColumnNumber(expat)) + 1;
  const long long at = static_cast<long long>(XML_GetCurrentByteIndex(expat));
  const std::string expat_says = XML_ErrorString(code) ? XML_ErrorString(code) : "error";
  VqmLintFinding finding;
  finding.file = name;
  finding.line = line;
  finding.column = column;
  finding.rule = kRule;
  finding.severity = std::string(VqmLintRules::SeverityOf(kRule));
  const std::string bytes = BytesAt(fd, at, 64);
  const std::string encoding = _encoding.empty() ? "UTF-8" : _encoding;
  std::string what;
  switch (code) {
    case XML_ERROR_TAG_MISMATCH:
      if (!open) break;
      what = "the end tag does not close <" + open->element + "> opened at " +
             Place(open->line, open->column);
      finding.hint =
          "expected </" + open->element + "> opened at " + Place(open->line, open->column);
      Note(finding, open->line, open->column, open->element + " opened here");
      break;
    case XML_ERROR_INVALID_TOKEN:
    case XML_ERROR_PARTIAL_CHAR:
      if (!bytes.empty() && static_cast<unsigned char>(bytes[0]) >= 0x80 &&
          (Utf8Length(bytes) == 0 || strcasecmp(encoding.c_str(), "UTF-8") != 0)) {
        what = "the byte " + Hex(static_cast<unsigned char>(bytes[0])) + " at " +
               Place(line, column) + " is not " + encoding +
               (_encoding.empty() ? ", which a document without an encoding declaration is"
                                  : ", the encoding that the declaration names");
        finding.hint = "save the file as " + encoding +
                       ", or name the encoding it has in the declaration (<?xml version=\"1.0\" "
                       "encoding=\"ISO-8859-1\"?>)";
        finding.endColumn = column + 1;
      } else if (at >= 2 && InComment(fd, at)) {
        finding.column = column - 2;
        finding.endColumn = column;
        what = "\"--\" at " + Place(line, column - 2) +
               " inside a comment: a comment may not hold two hyphens in a row";
        finding.hint = "write \"- -\", or end the comment before it";
      } else if (const std::size_t length = Utf8Length(bytes)) {
        what = "\"" + bytes.substr(0, length) + "\" cannot stand here";
        finding.endColumn = column + 1;
      }
      break;
    case XML_ERROR_UNCLOSED_TOKEN:
      if (bytes.compare(0, 4, "<!--") == 0) {
        what = "the comment opened at " + Place(line, column) + " never ends (no \"-->\" follows)";
      } else if (bytes.compare(0, 2, "<?") == 0) {
        what = "the processing instruction opened at " + Place(line, column) +
               " never ends (no \"?>\" follows)";
      } else if (bytes.compare(0, 1, "<") == 0) {
        what = "the tag <" + TagName(bytes) + " opened at " + Place(line, column) +
               " never ends (no \">\" follows)";
      }
      break;
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
      if (_cdataLine == 0) break;
      finding.line = _cdataLine;
      finding.column = _cdataColumn;
      what = "the CDATA section opened at " + Place(_cdataLine, _cdataColumn) +
             " never ends (no \"]]>\" follows)";
      Note(finding, line, column, "the file ends here");
      break;
    case XML_ERROR_NO_ELEMENTS:
      if (!open) {
        what = "the file holds no element";
        break;
      }
      finding.line = open->line;
      finding.column = open->column;
      what = "the element <" + open->element + "> opened at " + Place(open->line, open->column) +
             " never ends: the file ends before its end tag";
      finding.hint = "expected </" + open->element + "> before the end of the file";
      Note(finding, line, column, "the file ends here");
      break;
    case XML_ERROR_MISPLACED_XML_PI: {
      what = "the declaration at " + Place(line, column) +
             " is not at the start of the file: nothing may stand before it, not even a blank "
             "or a comment";
      const std::string before =
          at <= kLookBack ? BytesAt(fd, 0, static_cast<std::size_t>(at)) : "";
      if (at > 0 && static_cast<long long>(before.size()) == at && IsBlank(before)) {
        finding.suggestion = VqmLintFinding::Suggestion{
            "", VqmLintFinding::Suggestion::TargetValue, 1, 1, line, column};
        finding.hint = "delete the blank text before it";
      }
      break;
    }
    default:
      break;
  }
  if (finding.endColumn > 0) finding.endLine = finding.line;
  finding.message = "not well-formed XML" +
                    (what.empty() ? ": " + expat_says : " (" + expat_says + "): " + what) +
                    "; the reading stops here";
  return finding;
}
