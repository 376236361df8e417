/*
 * Scans a definition XML file with Expat and gathers findings, suppressions, sets of conditions,
 * start tag positions and the XML error in one Result. Scan opens the file and drives a Scanner,
 * whose callbacks keep a stack of open elements and judge each start tag through members that hold
 * its name, attributes and place. Findings that need the whole document are added by Finish, after
 * the reading. Locate uses the recorded positions afterwards to read single tags again and tell
 * where their attributes stand, and PieceOf narrows a value to a part of it. Closest supplies the
 * likely names for suggestions.
 */
#include "VqmLintText.h"

#include <expat.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>

#include "VisQuality.h"
#include "VisQualityElementTable.h"
#include "VisQualityParamConditionList.h"
#include "VisQualityParamList.h"
#include "VisQualityServices.h"
#include "VqmDefinitionReading.h"
#include "VqmFormat.h"
#include "VqmLintBounds.h"
#include "VqmLintCommented.h"
#include "VqmLintConditionAttributes.h"
#include "VqmLintConditionValues.h"
#include "VqmLintDeclaredName.h"
#include "VqmLintElementText.h"
#include "VqmLintEnumeration.h"
#include "VqmLintGpuNames.h"
#include "VqmLintOverrideNames.h"
#include "VqmLintPlacement.h"
#include "VqmLintRules.h"
#include "VqmLintXmlError.h"
#include "VqmStartTags.h"
#include "VqmSuggestions.h"
#include "VqmUtf8.h"
#include "ZULListValZULUnicodeString.h"
#include "ZULSAXLimits.h"

namespace {
using Table = VisQualityElementTable;
using Attributes = VqmDefinitionReading::Attributes;
// As the library's reader: namespace and local name are split at this character.
constexpr char kNamespaceSeparator = '\n';
// The size of one read. A tag longer than this still reaches its handler whole, since Expat keeps
// an unfinished token until the rest has come.
constexpr std::size_t kChunk = 65536;
// An array and not a pointer, because _Comment takes the length of the prefix from sizeof, less
// one for the closing zero.
const char kDirective[] = "vqm-lint:";

// Takes what follows the last separator, so a namespace does not keep an element or attribute from
// being recognised. Expat gives a name without a namespace no separator, and such a name is
// returned whole.
std::string LocalName(const char* name) {
  const char* separator = std::strrchr(name, kNamespaceSeparator);
  return separator ? separator + 1 : name;
}

// The cast to unsigned char is needed: std::tolower is undefined for the negative values that the
// bytes of a UTF-8 character can have as char.
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Cuts with the library's own function, so that the checks see the pieces it makes instead of a
// second notion of a list. Callers that do not want blanks around a piece trim it themselves.
std::vector<std::string> Split(const ZULUnicodeString& text, char separator) {
  ZULListValZULUnicodeString pieces;
  VisQualityServices::ComputeListFromString(pieces, text, separator);
  std::vector<std::string> result;
  for (const ZULUnicodeString& piece : pieces) result.push_back(piece.ToStdString());
  return result;
}

// A separator is written only once the result holds something, so empty pieces at the front leave
// no trace: "", "a" gives "a", while "a", "", "b" joined by ";" gives "a;;b".
std::string Joined(const std::vector<std::string>& pieces, char separator) {
  std::string joined;
  for (const std::string& piece : pieces) {
    joined += (joined.empty() ? "" : std::string(1, separator)) + piece;
  }
  return joined;
}

// The list text written with the separator other in place of wanted, as its reader would have
// had it: the pieces between the others, blanks at their ends removed, joined by wanted. Only
// when text, read with wanted, is one piece that holds other, and the text offered, read again
// with wanted, is two pieces or more and none empty; "" otherwise.
std::string WithSeparator(const std::string& text, char wanted, char other) {
  // With wanted ";" and other ",", the text "RT,Raster" is one piece and becomes "RT;Raster". The
  // text "A;B,C" already splits at the wanted separator, so its comma may be part of a name and
  // nothing is offered.
  if (Split(text, wanted).size() != 1 || text.find(other) == std::string::npos) return "";
  std::vector<std::string> pieces;
  for (const std::string& piece : Split(text, other)) pieces.push_back(VqmFormat::Trimmed(piece));
  const std::string offered = Joined(pieces, wanted);
  const std::vector<std::string> again = Split(offered, wanted);
  const bool whole =
      again.size() > 1 &&
      std::none_of(again.begin(), again.end(), [](const std::string& p) { return p.empty(); });
  return whole ? offered : "";
}

using Comparisons = std::vector<VisQualityParamConditionList::Condition>;

// The comparisons as the library's condition list reads them. The list is fresh, so its entry 0 is
// the one made from this text; an empty result means that the text gives no comparison. The
// modifier has no influence on what is returned here.
Comparisons ComparisonsOf(const std::string& condition) {
  VisQualityParamConditionList list;
  list.AddConditions(condition, VisQualityUI::ModifierDisable);
  return list[0].conditions;
}

std::string Comparison(const VisQualityParamConditionList::Condition& condition) {
  return VqmFormat::Quoted(condition.param.ToStdString()) +
         (condition.op == VisQualityParamConditionList::Equal ? " = " : " != ") +
         VqmFormat::Quoted(condition.value.ToStdString());
}

// The condition as meant, or "" when it reads as written: comparisons separated by "," where
// each piece between them compares (separator set), each name and value without the blanks
// around it, and each value without the "=" of a "==" or "!==" (doubled set). Offered only
// when the condition reads again as at least as many comparisons, none with a blank at the ends
// of its name or value.
std::string ConditionMeant(const std::string& condition, bool& separator, bool& doubled) {
  // The number of comparisons in the text as written. The text offered at the end must give at
  // least as many, so that a suggestion never drops one.
  const std::size_t count = ComparisonsOf(condition).size();
  std::string text = condition;
  separator = false;
  // In "A=1,B=2" both pieces compare, so the comma is taken for a separator, provided that the
  // text with ";" gives more comparisons than before. In "A=1,2" the piece "2" compares nothing,
  // and the comma stays part of the value.
  if (condition.find(',') != std::string::npos) {
    std::string commas = condition;
    std::replace(commas.begin(), commas.end(), ',', ';');
    const std::vector<std::string> pieces = Split(commas, ';');
    const bool each = std::all_of(pieces.begin(), pieces.end(), [](const std::string& piece) {
      return VqmFormat::Trimmed(piece).empty() || !ComparisonsOf(piece).empty();
    });
    if (each && ComparisonsOf(commas).size() > count) {
      text = commas;
      separator = true;
    }
  }
  doubled = false;
  std::vector<std::string> pieces;
  // Each piece is written anew from what the reader makes of it. A piece without a comparison is
  // kept as it stands, since nothing tells what it was meant to be; _CheckCondition reports it
  // separately.
  for (const std::string& piece : Split(text, ';')) {
    const Comparisons one = ComparisonsOf(piece);
    if (one.empty()) {
      pieces.push_back(piece);
      continue;
    }
    std::string value = VqmFormat::Trimmed(one[0].value.ToStdString());
    // A doubled "=" shows up as a value that begins with "=". From "A == 1" the blanks and the
    // second "=" are removed, which leaves "A=1".
    if (!value.empty() && value.front() == '=') {
      value = VqmFormat::Trimmed(value.substr(1));
      doubled = true;
    }
    pieces.push_back(VqmFormat::Trimmed(one[0].param.ToStdString()) +
                     (one[0].op == VisQualityParamConditionList::Equal ? "=" : "!=") + value);
  }
  const std::string meant = Joined(pieces, ';');
  // The new text is read once more before it is offered, so a rewriting that the reader would take
  // differently is dropped.
  const Comparisons again = ComparisonsOf(meant);
  const bool clean = std::all_of(again.begin(), again.end(), [](const auto& c) {
    return VqmFormat::Trimmed(c.param.ToStdString()) == c.param.ToStdString() &&
           VqmFormat::Trimmed(c.value.ToStdString()) == c.value.ToStdString();
  });
  // The flags separator and doubled can be set even when "" is returned, so a caller has to test
  // the text before it looks at them.
  return meant != condition && again.size() >= count && clean ? meant : "";
}

std::vector<std::string> RenderModeNames() {
  std::vector<std::string> names;
  for (auto mode : {VisQuality::RenderModeStatic, VisQuality::RenderModeDynamic,
                    VisQuality::RenderModeVR, VisQuality::RenderModeGIStatic}) {
    names.push_back(VisQuality::Convert(mode).ToStdString());
  }
  return names;
}

// One scan: the Expat callbacks and what they found.
class Scanner {
 public:
  // Both arguments are kept as references and must outlive the scanner; findings are written
  // straight into the caller's result.
  Scanner(const std::string& name, VqmLintText::Result& result) : _name(name), _result(result) {}

  int Run(int fd, std::string& error);
  // Adds the findings that the whole document makes.
  void Finish();

 private:
  // One element whose end tag has not been read yet. Suppressions and findings are held as indexes
  // and not as pointers, since the vectors they stand in grow during the scan.
  struct Open {
    std::string element;
    long line;
    long column;
    // Indexes of the suppressions whose stretch ends with this element.
    std::vector<std::size_t> suppressions;
    // The conditions that the elements inside it need: those of the sections around it and,
    // for a section, its own.
    std::vector<std::pair<std::string, std::string>> conditions;
    // The finding that suggests another name for it, which renames its start tag only: kept for
    // an empty element, dropped at an end tag (the end tag would no longer match).
    std::size_t renamed = SIZE_MAX;
  };

  // Expat calls plain functions, so the scanner travels as the user data set in Run. The order
  // matters: the tag's position is noted and the limits are counted before _Start judges the
  // element.
  static void OnStart(void* self, const char* name, const char** attributes) {
    auto* scanner = static_cast<Scanner*>(self);
    scanner->_Mark();
    // The library's reader stops at its limits, with an XML error that the reading pass
    // reports; so does this pass, at the same start tag.
    if (scanner->_limits.StartTag(scanner->_expat, name, attributes)) {
      // Stopping for good makes the parse call fail with XML_ERROR_ABORTED. Run recognises this
      // code and does not store it as an XML error of its own.
      XML_StopParser(scanner->_expat, XML_FALSE);
      return;
    }
    scanner->_Start(LocalName(name), attributes);
  }
  static void OnEnd(void* self, const char*) {
    auto* scanner = static_cast<Scanner*>(self);
    scanner->_limits.EndTag();
    scanner->_End();
  }
  static void OnComment(void* self, const char* text) {
    static_cast<Scanner*>(self)->_Comment(text);
  }
  static void OnDeclaration(void* self, const char*, const char* encoding, int) {
    static_cast<Scanner*>(self)->_xml.Declared(encoding);
  }
  static void OnCdataStart(void* self) {
    auto* scanner = static_cast<Scanner*>(self);
    scanner->_xml.CdataOpened(scanner->_Line(), scanner->_Column());
    scanner->_inCdata = true;
  }
  static void OnCdataEnd(void* self) {
    auto* scanner = static_cast<Scanner*>(self);
    scanner->_xml.CdataClosed();
    scanner->_inCdata = false;
  }
  // The text comes without a closing zero, so the length has to be used. Expat may also hand over
  // one run of text in several calls, for instance at a line break or at the end of a chunk.
  static void OnText(void* self, const char* text, int length) {
    static_cast<Scanner*>(self)->_Text(std::string(text, static_cast<std::size_t>(length)));
  }

  long _Line() const { return static_cast<long>(XML_GetCurrentLineNumber(_expat)); }
  // Expat counts columns from 0 and lines from 1; findings count both from 1.
  long _Column() const { return static_cast<long>(XML_GetCurrentColumnNumber(_expat)) + 1; }

  // Notes where the start tag being read stands in the file.
  void _Mark();
  void _Start(const std::string& element, const char** raw);
  void _End();
  void _Comment(const std::string& text);
  void _Text(const std::string& text);
  // What removing the comment being read takes away: its whole lines when nothing but blanks
  // stands beside it, else comment, its own text.
  VqmLintText::Span _Removal(const VqmLintText::Span& comment) const;
  // Keeps the XML error at which Expat stopped reading fd.
  void _NoteXmlError(int fd);
  // Judges where the current element stands, and opens it.
  void _CheckPlacement();
  // Suggests name in place of the open element's name (none for "").
  void _SuggestName(VqmLintFinding& finding, const std::string& name);

  // Adds a finding of rule about the current element (about its attribute, when given).
  VqmLintFinding& _Add(const std::string& rule, const std::string& message,
                       const std::string& attribute = "");
  void _CheckAttributes(const Table::Element& entry);
  void _CheckParam();
  // Takes the parameter names that the element declares or names (VqmLintCommented).
  void _TakeNames(const Table::Element& entry);
  void _CheckBounds(VisQuality::ParamType type);
  // The bounds of attribute that the parameter list reads otherwise than written.
  void _CheckBoundTexts(VisQuality::ParamType type, const char* attribute);
  void _CheckEnumeration(const std::string& range);
  void _CheckCondition(const std::string& condition);
  void _CheckConditionMeant(const std::string& condition);
  void _CheckConditionAttributes();
  void _CheckEnvVar(const std::string& text);
  void _CheckGPUs(const std::string& gpus);
  void _CheckRenderMode();
  void _CheckVendors(const std::string& vendors);
  void _CheckLinkMode();
  void _CollectNeed(const Table::Element* entry);
  const std::string* _Value(std::string_view name) const;
  const std::string& _Label();
  // The label of the innermost open element: its own while its start tag is the last one read,
  // else its name and place (its attributes are gone).
  std::string _OpenLabel();

  const std::string& _name;
  VqmLintText::Result& _result;
  XML_Parser _expat = nullptr;
  ZULSAXLimits _limits;
  VqmLintXmlError _xml;
  std::vector<Open> _open;
  // The same elements, as VqmLintPlacement judges what stands inside them.
  std::vector<VqmLintPlacement::Around> _around;
  // Suppressions read since the last start tag, waiting for the next element.
  std::vector<std::size_t> _pending;
  // The element being checked.
  std::string _element;
  // The element's label, made when a finding first needs it.
  std::optional<std::string> _label;
  // These belong to the last start tag read, which need not be the innermost open element: once a
  // child has closed they still describe the child. _Comment also overwrites the element name and
  // place when it reports a directive. Code that runs between start tags therefore uses _open, as
  // _OpenLabel does.
  Attributes _attributes;
  long _line = 0;
  long _column = 0;
  // The sets of conditions gathered so far, one text each.
  std::set<std::string> _needs;
  // The texts inside the open elements.
  VqmLintElementText _texts;
  // The names of the application overrides.
  VqmLintOverrideNames _overrides;
  // The Params of comments, and the names declared and named outside them.
  VqmLintCommented _commented;
  bool _inCdata = false;
};

// Returns 0 when the reading came to its end, and also when the XML is broken, since that error is
// part of the result. It returns 1 when no parser could be made and 2 when reading the file
// failed, both with a text in error.
int Scanner::Run(int fd, std::string& error) {
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> expat(
      XML_ParserCreateNS(nullptr, kNamespaceSeparator), &XML_ParserFree);
  if (!expat) {
    error = "out of memory";
    return 1;
  }
  // The parser belongs to this function, so _expat is no longer valid once Run has returned.
  // Finish runs after that and must not ask for a line, a column or any other parser state.
  _expat = expat.get();
  XML_SetUserData(_expat, this);
  XML_SetElementHandler(_expat, &OnStart, &OnEnd);
  XML_SetCommentHandler(_expat, &OnComment);
  XML_SetXmlDeclHandler(_expat, &OnDeclaration);
  XML_SetCdataSectionHandler(_expat, &OnCdataStart, &OnCdataEnd);
  XML_SetCharacterDataHandler(_expat, &OnText);
  XML_SetParamEntityParsing(_expat, XML_PARAM_ENTITY_PARSING_NEVER);
  for (;;) {
    void* buffer = XML_GetBuffer(_expat, kChunk);
    if (!buffer) return 0;
    ssize_t count = read(fd, buffer, kChunk);
    // A signal interrupted the read before anything came in; no bytes were passed to Expat, so the
    // loop can simply ask for a buffer again.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      error = std::strerror(errno);
      return 2;
    }
    // The empty read at the end of the file goes through the parser too, marked as final. Only
    // then can Expat report an element that was never closed, which is why the test for the end
    // comes after this call.
    if (XML_ParseBuffer(_expat, static_cast<int>(count), count == 0) != XML_STATUS_OK) {
      // A limit's error is the library reader's own, which the reading pass reports.
      if (XML_GetErrorCode(_expat) != XML_ERROR_ABORTED) _NoteXmlError(fd);
      return 0;
    }
    if (count == 0) return 0;
  }
}

void Scanner::_NoteXmlError(int fd) {
  std::optional<VqmLintXmlError::Open> open;
  // The innermost element still open goes to the description along with its place, or a null
  // pointer when none is open. After an error Expat's line and column are those of the error, so
  // they become the place that is stored.
  if (!_open.empty()) open = {_open.back().element, _open.back().line, _open.back().column};
  _result.xmlError = VqmLintText::XmlError{
      _xml.Describe(_expat, fd, _name, open ? &*open : nullptr), _Line(), _Column()};
}

// The pointer points into _attributes and is valid until the next start tag. Since namespaces are
// cut off, two attributes may share a local name; the first one in Expat's order is then found. A
// null pointer means the attribute is absent, which several checks treat differently from an empty
// value.
const std::string* Scanner::_Value(std::string_view name) const {
  for (const auto& [attribute, value] : _attributes) {
    if (attribute == name) return &value;
  }
  return nullptr;
}

// Built when first asked for and then kept; _Start resets it, so that an element never shows the
// label of the one before.
const std::string& Scanner::_Label() {
  if (!_label) _label = VqmDefinitionReading::Label(_element, _attributes);
  return *_label;
}

// Needs at least one open element. The place decides whether the attributes still belong to it:
// after a child has been read, line or column differ, and the label falls back to the form
// "GPUGroup at 12:3".
std::string Scanner::_OpenLabel() {
  const Open& open = _open.back();
  if (open.line == _line && open.column == _column) return _Label();
  return open.element + " at " + std::to_string(open.line) + ":" + std::to_string(open.column);
}

// The finding covers the "<" and the element's name: Param at column 5 ends at 5 + 1 + 5 = 11, one
// past its last letter. With an empty _element it covers one column. The reference returned points
// into the vector of findings, so finish with it before the next finding is added.
VqmLintFinding& Scanner::_Add(const std::string& rule, const std::string& message,
                              const std::string& attribute) {
  VqmLintFinding finding;
  finding.file = _name;
  finding.line = _line;
  finding.column = _column;
  finding.endColumn = _column + 1 + static_cast<long>(VqmUtf8::Characters(_element));
  finding.severity = std::string(VqmLintRules::SeverityOf(rule));
  finding.rule = rule;
  finding.message = message;
  finding.attribute = attribute;
  _result.findings.push_back(std::move(finding));
  return _result.findings.back();
}

// Tags are added in document order, which keeps them sorted by line and column; Locate depends on
// that for its binary search. Expat gives a negative offset when it knows no position and a byte
// count of 0 for a tag that comes from an entity, and neither could be read again from the file.
void Scanner::_Mark() {
  const XML_Index offset = XML_GetCurrentByteIndex(_expat);
  const int bytes = XML_GetCurrentByteCount(_expat);
  if (offset < 0 || bytes <= 0) return;
  _result.tags.push_back({_Line(), static_cast<long long>(offset),
                          static_cast<unsigned int>(_Column()), static_cast<unsigned int>(bytes)});
}

// First makes the tag the current element, because the checks and _Add work on these members. Then
// it opens the element in _open, _texts and _around, which _End closes together. The checks by
// element kind come last and are skipped for the document element and for unknown elements.
void Scanner::_Start(const std::string& element, const char** raw) {
  _element = element;
  _line = _Line();
  _column = _Column();
  _attributes.clear();
  // Expat passes names and values in turn, ended by a null pointer. Only the name loses its
  // namespace; the value is kept as Expat gives it.
  for (const char** a = raw; a[0] && a[1]; a += 2) _attributes.emplace_back(LocalName(a[0]), a[1]);
  _label.reset();
  // A suppression read before this tag takes effect here. It attaches to the next start tag
  // wherever that stands, even when the element around the comment has closed in between. With no
  // start tag after it, its place is never filled in.
  for (std::size_t index : _pending) {
    VqmLintText::Suppression& suppression = _result.suppressions[index];
    suppression.line = _line;
    suppression.column = _column;
  }
  _open.push_back({element, _line, _column, std::move(_pending), {}});
  // A vector that was moved from has no promised content, so it is emptied before it collects the
  // next suppressions.
  _pending.clear();
  _texts.Open(_open.size() == 1 || Table::Find(element));
  _CheckPlacement();
  if (_open.size() == 1) return;  // the document element, whose name is free
  const Table::Element* entry = Table::Find(element);
  // Done before unknown elements are turned away, so that elements inside an unknown one still
  // inherit the conditions around it.
  _CollectNeed(entry);
  // The table does not say what an unknown element reads, so its attributes are not judged. Its
  // name is compared with the names of the table for a suggestion.
  if (!entry) {
    std::vector<std::string> names;
    for (const Table::Element& known : Table::kElements) names.emplace_back(known.name);
    _SuggestName(_Add("unknown-element", "unknown element " + VqmFormat::Quoted(element) +
                                             "; it is ignored, its content is read"),
                 VqmLintText::Closest(element, names));
    return;
  }
  if (entry->element != VisQualityParser::ElementPresetDef) _CheckAttributes(*entry);
  _CheckConditionAttributes();
  if (const std::string* name = _Value("Name");
      name && entry->element == VisQualityParser::ElementAppOverride) {
    _overrides.Take(*name, {_line, _column});
  }
  if (!_Value("Name")) {
    const std::string verdict = VqmLintDeclaredName::JudgeMissing(element);
    if (!verdict.empty()) _Add(VqmLintDeclaredName::kRule, _Label() + ": " + verdict);
  } else if (const std::string* name = _Value("Name")) {
    std::string meant;
    const std::string verdict = VqmLintDeclaredName::Judge(element, *name, meant);
    if (!verdict.empty()) {
      _Add(VqmLintDeclaredName::kRule, _Label() + ": " + verdict, "Name")
          .Suggest(VqmFormat::XmlEscaped(meant), VqmLintFinding::Suggestion::TargetValue);
    }
  }
  // Has to come before the switch, whose cases return from the function.
  _TakeNames(*entry);
  switch (entry->element) {
    case VisQualityParser::ElementParam:
      return _CheckParam();
    case VisQualityParser::ElementDisableParamIf:
    case VisQualityParser::ElementHideParamIf:
      if (const std::string* condition = _Value("Condition")) _CheckCondition(*condition);
      return;
    case VisQualityParser::ElementGPUGroup:
      if (const std::string* vendors = _Value("GPUVendors")) _CheckVendors(*vendors);
      if (const std::string* gpus = _Value("GPUs")) _CheckGPUs(*gpus);
      return;
    case VisQualityParser::ElementLinkDynamicParam:
      return _CheckLinkMode();
    default:
      break;
  }
  // Reached only by the kinds that the switch leaves to its default; the others have returned by
  // now.
  if (Table::Reads(*entry, "RenderMode")) _CheckRenderMode();
}

// Feeds _commented with both sides of one question: which parameter names a Param declares, and
// which names other elements use, with the place of the user. Finish then reports a Param in a
// comment whose name is used but not declared. A Key can hold several names separated by ";", and
// a condition names one parameter in each comparison.
void Scanner::_TakeNames(const Table::Element& entry) {
  const VqmLintCommented::Naming by{_element, {_line, _column}};
  switch (entry.element) {
    case VisQualityParser::ElementParam:
      if (const std::string* name = _Value("Name")) _commented.TakeDeclared(*name);
      return;
    case VisQualityParser::ElementDisableParamIf:
    case VisQualityParser::ElementHideParamIf:
      if (const std::string* key = _Value("Key")) {
        for (const std::string& name : Split(*key, ';')) _commented.TakeNamed(name, by);
      }
      if (const std::string* condition = _Value("Condition")) {
        for (const auto& comparison : ComparisonsOf(*condition)) {
          _commented.TakeNamed(comparison.param.ToStdString(), by);
        }
      }
      return;
    case VisQualityParser::ElementDisableParam:
    case VisQualityParser::ElementHideParam:
    case VisQualityParser::ElementLinkDynamicParam:
    case VisQualityParser::ElementModifyParamRange:
    case VisQualityParser::ElementAddParamEnum:
    case VisQualityParser::ElementForceParamValue:
      if (const std::string* name = _Value("Name")) _commented.TakeNamed(*name, by);
      return;
    default:
      return;
  }
}

// Closes what _Start opened. For an element with an end tag the place taken is where that tag
// begins; for an empty element Expat reports the point just behind its only tag.
void Scanner::_End() {
  if (XML_GetErrorCode(_expat) != XML_ERROR_NONE) return;
  const long line = _Line();
  const long column = _Column();
  if (_open.empty()) return;
  // The stretch of a suppression began at the start tag of this element and ends here, so it
  // covers the element with all that stands inside it.
  for (std::size_t index : _open.back().suppressions) {
    _result.suppressions[index].endLine = line;
    _result.suppressions[index].endColumn = column;
  }
  // An empty-element tag ends without text of its own.
  if (_open.back().renamed != SIZE_MAX && XML_GetCurrentByteCount(_expat) > 0) {
    // Renaming the start tag alone would leave an end tag with the old name and thus broken XML.
    // Only the suggestion is withdrawn; the finding itself stays.
    _result.findings[_open.back().renamed].suggestion.reset();
  }
  _open.pop_back();
  _around.pop_back();
  _texts.Close();
}

// Called once, after Run, since a name may be declared or used again at any later point of the
// document. These findings are built by hand and not with _Add, which would give them the place of
// the last element. They are appended behind the others, so the list is not sorted by place.
void Scanner::Finish() {
  for (const VqmLintCommented::Verdict& verdict : _commented.Finish()) {
    VqmLintFinding finding;
    finding.file = _name;
    finding.line = verdict.at.line;
    finding.column = verdict.at.column;
    finding.endLine = verdict.at.line;
    // Covers "<Param", the sign and the five letters, as _Add does for an element outside a
    // comment.
    finding.endColumn = verdict.at.column + 6;
    finding.rule = VqmLintCommented::kRule;
    finding.severity = std::string(VqmLintRules::SeverityOf(VqmLintCommented::kRule));
    finding.message = "Param Name=" + VqmFormat::Quoted(verdict.name) +
                      " stands in a comment, which the reader does not read: no Param declares " +
                      VqmFormat::Quoted(verdict.name) + ", which elements name";
    finding.notes.push_back({_name, verdict.named.at.line, verdict.named.at.column,
                             "the " + verdict.named.element + " here names it"});
    _result.findings.push_back(std::move(finding));
  }
  const std::string element = "AppOverride";
  for (const VqmLintOverrideNames::Verdict& verdict : _overrides.Finish()) {
    VqmLintFinding finding;
    finding.file = _name;
    finding.line = verdict.at.line;
    finding.column = verdict.at.column;
    finding.endColumn = verdict.at.column + 1 + static_cast<long>(element.size());
    finding.rule = VqmLintOverrideNames::kRule;
    finding.severity = std::string(VqmLintRules::SeverityOf(VqmLintOverrideNames::kRule));
    finding.message = element + " Name=" + VqmFormat::Quoted(verdict.name) + ": " + verdict.message;
    finding.attribute = "Name";
    if (verdict.firstAt.line != 0) {
      finding.notes.push_back({_name, verdict.firstAt.line, verdict.firstAt.column,
                               VqmFormat::Quoted(verdict.first) + " is first used here"});
    }
    finding.Suggest(VqmFormat::XmlEscaped(verdict.first), VqmLintFinding::Suggestion::TargetValue);
    _result.findings.push_back(std::move(finding));
  }
}

// Passes each run of text on with its place and whether it stands in a CDATA section. The label is
// handed over as a function, so it is built only when it is needed and not for every run of blanks
// between two tags.
void Scanner::_Text(const std::string& text) {
  const std::optional<VqmLintElementText::Verdict> verdict =
      _texts.Take(text, _Line(), _Column(), _inCdata, [this] { return _OpenLabel(); });
  if (!verdict) return;
  VqmLintFinding finding;
  finding.file = _name;
  finding.line = verdict->line;
  finding.column = verdict->column;
  finding.endLine = verdict->line;
  finding.endColumn = verdict->endColumn;
  finding.rule = VqmLintElementText::kRule;
  finding.severity = std::string(VqmLintRules::SeverityOf(VqmLintElementText::kRule));
  finding.message = verdict->message;
  _result.findings.push_back(std::move(finding));
}

// The finding must be the last one added and must concern the innermost open element, since its
// index is taken from the size of the list and stored in _open.back(). Without a name to suggest
// nothing is stored, and _End has nothing to withdraw.
void Scanner::_SuggestName(VqmLintFinding& finding, const std::string& name) {
  finding.Suggest(name, VqmLintFinding::Suggestion::TargetElementName);
  if (finding.suggestion) _open.back().renamed = _result.findings.size() - 1;
}

void Scanner::_CheckPlacement() {
  const std::string* name = _Value("Name");
  // Nothing is open around the first element, so it is judged as the document element. Any later
  // one is judged against the whole chain of elements around it.
  if (_around.empty()) {
    std::string suggestion;
    const std::string verdict = VqmLintPlacement::JudgeDocument(_element, suggestion);
    if (!verdict.empty()) {
      _SuggestName(_Add("document-element", verdict), suggestion);
    }
  } else if (const std::string verdict = VqmLintPlacement::Judge(_around, _element);
             !verdict.empty()) {
    _Add("misplaced-element", _Label() + ": " + verdict);
  }
  // Added after the judgement, so that an element does not count as standing inside itself. It is
  // added for misplaced and unknown elements as well, because _End removes one entry for each
  // element.
  _around.push_back({_element, _line, _column, name ? *name : ""});
}

// The names to suggest from are collected at the first unknown attribute and serve for the rest of
// the tag. An element whose attributes are all known thus costs no list.
void Scanner::_CheckAttributes(const Table::Element& entry) {
  std::vector<std::string> known;
  for (const auto& attribute : _attributes) {
    if (Table::Reads(entry, attribute.first)) continue;
    if (known.empty()) {
      // An attribute the element carries already is no suggestion: the tag would hold it twice.
      for (std::string_view name : entry.reads) {
        if (!name.empty() && !_Value(name)) known.emplace_back(name);
      }
      for (std::string_view name : Table::kConditionAttributes) {
        if (!_Value(name)) known.emplace_back(name);
      }
    }
    _Add("unknown-attribute",
         _Label() + ": " + std::string(entry.name) + " does not read the attribute " +
             VqmFormat::Quoted(attribute.first) + "; it is ignored",
         attribute.first)
        .Suggest(VqmLintText::Closest(attribute.first, known),
                 VqmLintFinding::Suggestion::TargetAttributeName);
  }
}

void Scanner::_CheckParam() {
  const std::string* typeText = _Value("Type");
  // Without a type or a name there is nothing here to judge the ranges by. A missing Name has been
  // judged in _Start already.
  if (!typeText || !_Value("Name")) return;
  VisQuality::ParamType type = VisQuality::ParamTypeNone;
  VisQuality::Convert(*typeText, type);
  if (type == VisQuality::ParamTypeNone) {
    // The event is filled in by hand so that the sentence comes from
    // VqmDefinitionReading::Describe, the one place for the wording of reader events.
    VisQualityParserObserver::Event event;
    event.outcome = VisQualityParserObserver::OutcomeLeftAlone;
    event.reason = VisQualityParserObserver::ReasonNoType;
    event.element = _element;
    event.attribute = "Type";
    event.text = *typeText;
    std::vector<std::string> types;
    // Walks the enumerators from Bool to Percent and leaves out values without a name. A type
    // placed outside these two ends would never be suggested.
    for (int t = VisQuality::ParamTypeBool; t <= VisQuality::ParamTypePercent; ++t) {
      const std::string typeName =
          VisQuality::Convert(static_cast<VisQuality::ParamType>(t)).ToStdString();
      if (!typeName.empty()) types.push_back(typeName);
    }
    _Add("unknown-type", _Label() + ": " + VqmDefinitionReading::Describe(event), "Type")
        .Suggest(VqmLintText::Closest(*typeText, types), VqmLintFinding::Suggestion::TargetValue);
    return;
  }
  const std::string* range = _Value("Range");
  // Range has three meanings: bounds for types that have them, a list of values for an
  // enumeration, and nothing for the rest. SoftRange has only the first, so further down it is
  // reported for enumerations as well.
  if (VisQualityElementTable::HasBounds(type)) {
    _CheckBounds(type);
  } else if (type == VisQuality::ParamTypeEnum) {
    if (range) _CheckEnumeration(*range);
  } else if (range && !range->empty()) {
    _Add("range-on-type",
         _Label() + ": the type " + VqmFormat::Quoted(*typeText) + " ignores " +
             VqmFormat::Quoted("Range") + " " + VqmFormat::Quoted(*range),
         "Range");
  }
  const std::string* softRange = _Value("SoftRange");
  if (!VisQualityElementTable::HasBounds(type) && softRange && !softRange->empty()) {
    _Add("range-on-type",
         _Label() + ": the type " + VqmFormat::Quoted(*typeText) + " has no bounds and ignores " +
             VqmFormat::Quoted("SoftRange") + " " + VqmFormat::Quoted(*softRange),
         "SoftRange");
  }
}

// Two questions are asked apart: whether the text of each bound reads as written, and whether the
// numbers read from it make sense together. The numbers come from a probe parameter in a real
// parameter list, so they are the ones the program would work with.
void Scanner::_CheckBounds(VisQuality::ParamType type) {
  const std::string* range = _Value("Range");
  const std::string* softRange = _Value("SoftRange");
  // Read by the parameter list itself, as the reader reads them.
  VisQualityParamList list;
  const ZULUnicodeString probe("probe");
  list.Add(probe, "", type, range ? *range : "", softRange ? *softRange : "");
  double min = 0, max = 0, softMin = 0, softMax = 0;
  list.GetRange(probe, min, max);
  list.GetSoftRange(probe, softMin, softMax);
  _CheckBoundTexts(type, "Range");
  _CheckBoundTexts(type, "SoftRange");
  if (min > max) {
    const bool checked = type == VisQuality::ParamTypeInt || type == VisQuality::ParamTypeReal;
    _Add("range-order",
         _Label() + ": " + VqmFormat::Quoted("Range") + " " + VqmFormat::Quoted(*range) +
             " has its minimum above its maximum" +
             (checked ? "; the value check then makes every value " + VqmFormat::Number(max)
                      : "; no value lies inside it"),
         "Range");
  }
  // A missing or empty SoftRange says nothing of its own, so its bounds are not compared.
  if (!softRange || softRange->empty()) return;
  if (softMin > softMax) {
    _Add("range-order",
         _Label() + ": " + VqmFormat::Quoted("SoftRange") + " " + VqmFormat::Quoted(*softRange) +
             " has its minimum above its maximum",
         "SoftRange");
  } else if (min <= max && (softMin < min || softMax > max)) {
    // Asked only when the range itself is in order, since nothing can lie inside a reversed one.
    // Equal bounds count as inside: within 0 to 10 a soft range of 0 to 10 passes, while 0 to 12
    // is reported.
    _Add("soft-range-outside",
         _Label() + ": " + VqmFormat::Quoted("SoftRange") + " " + VqmFormat::Quoted(*softRange) +
             " is not inside the range " + VqmFormat::Number(min) + "-" + VqmFormat::Number(max),
         "SoftRange");
  }
}

void Scanner::_CheckBoundTexts(VisQuality::ParamType type, const char* attribute) {
  const std::string* text = _Value(attribute);
  if (!text) return;
  for (const VqmLintBounds::Verdict& verdict : VqmLintBounds::Judge(type, *text)) {
    VqmLintFinding& finding = _Add("range-syntax",
                                   _Label() + ": " + VqmFormat::Quoted(attribute) + " " +
                                       VqmFormat::Quoted(*text) + ": " + verdict.message,
                                   attribute);
    // The piece limits the suggestion to the one bound at fault, so that the other half of the
    // range stays as written.
    finding.piece = verdict.bound;
    finding.Suggest(verdict.suggestion, VqmLintFinding::Suggestion::TargetPiece);
  }
}

void Scanner::_CheckEnumeration(const std::string& range) {
  // A text such as "0-10" looks like a range but would become one value of that name. The check
  // ends here, because judging the same text as a list of values would only add a second finding
  // about one mistake.
  if (VqmLintText::ReadsAsBounds(range)) {
    _Add("range-on-type",
         _Label() + ": " + VqmFormat::Quoted("Range") + " " + VqmFormat::Quoted(range) +
             " reads as bounds, but an enumeration takes it as the one value " +
             VqmFormat::Quoted(range),
         "Range");
    return;
  }
  for (const VqmLintEnumeration::Verdict& verdict : VqmLintEnumeration::Judge(range)) {
    _Add(verdict.rule, _Label() + ": " + verdict.message, "Range")
        .Suggest(VqmFormat::XmlEscaped(verdict.suggestion),
                 VqmLintFinding::Suggestion::TargetValue);
  }
}

// Works from the whole to the parts. When the text gives no comparison at all, one finding says so
// and the rest is skipped. Otherwise each piece without a comparison is reported, then a likely
// misspelling of the whole, then comparisons that conflict with each other.
void Scanner::_CheckCondition(const std::string& condition) {
  const auto prefix = [&] {
    return _Label() + ": " + VqmFormat::Quoted("Condition") + " " + VqmFormat::Quoted(condition);
  };
  VisQualityParamConditionList whole;
  whole.AddConditions(condition, VisQualityUI::ModifierDisable);
  if (whole[0].conditions.empty()) {
    _Add("condition-syntax",
         prefix() + " gives no comparison \"NAME=VALUE\" or \"NAME!=VALUE\"; the rule never holds",
         "Condition");
    return;
  }
  for (const std::string& piece : Split(condition, ';')) {
    // A blank piece, as after a closing ";", is passed over without a finding. In "A=1; ;B" only
    // "B" is reported.
    if (VqmFormat::Trimmed(piece).empty()) continue;
    VisQualityParamConditionList one;
    one.AddConditions(piece, VisQualityUI::ModifierDisable);
    if (!one[0].conditions.empty()) continue;
    _Add("condition-syntax",
         prefix() + ": the piece " + VqmFormat::Quoted(piece) +
             " gives no comparison and is passed over",
         "Condition")
        .piece = VqmFormat::Trimmed(piece);
  }
  _CheckConditionMeant(condition);
  for (const auto& verdict : VqmLintConditionValues::Conflict(condition)) {
    _Add(VqmLintConditionValues::kConflictRule, _Label() + ": " + verdict.message, "Condition")
        .piece = verdict.piece;
  }
}

void Scanner::_CheckConditionMeant(const std::string& condition) {
  bool separator = false;
  bool doubled = false;
  const std::string meant = ConditionMeant(condition, separator, doubled);
  if (meant.empty()) return;
  std::string read;
  // Looks for blanks in the comparisons as written and not in the new text, from which they are
  // gone. The result only chooses the wording.
  bool blanks = false;
  for (const auto& comparison : ComparisonsOf(condition)) {
    read += (read.empty() ? "" : ", ") + Comparison(comparison);
    blanks = blanks ||
             VqmFormat::Trimmed(comparison.param.ToStdString()) != comparison.param.ToStdString() ||
             VqmFormat::Trimmed(comparison.value.ToStdString()) != comparison.value.ToStdString();
  }
  // The reasons are tried in order: a wrong separator is named alone even when blanks were removed
  // too, since the suggestion mends both. Without it, the doubled sign and the blanks give three
  // cases, and neither of the two flags set means that blanks were the cause.
  const std::string why =
      separator  ? "; comparisons are separated by \";\""
      : !doubled ? ": the blanks stay part of the name and the value compared"
      : blanks   ? ": the blanks and the second \"=\" stay part of the name and the value compared"
                 : ": the second \"=\" stays part of the value compared (a comparison is "
                   "\"NAME=VALUE\" or \"NAME!=VALUE\")";
  _Add(separator ? "list-separator" : "condition-syntax",
       _Label() + ": " + VqmFormat::Quoted("Condition") + " " + VqmFormat::Quoted(condition) +
           " reads as " + read + why,
       "Condition")
      .Suggest(VqmFormat::XmlEscaped(meant), VqmLintFinding::Suggestion::TargetValue);
}

// These attributes may stand on elements of different kinds, so _Start calls this for each known
// element below the document element. The two Mandatory lists are separated by ";", unlike GPUs
// and GPUVendors, which use ",".
void Scanner::_CheckConditionAttributes() {
  for (const char* name : {"MandatoryFeature", "MandatoryAlgo"}) {
    const std::string* list = _Value(name);
    if (!list) continue;
    const std::string meant = WithSeparator(*list, ';', ',');
    if (meant.empty()) continue;
    _Add("list-separator",
         _Label() + ": " + VqmFormat::Quoted(name) + " " + VqmFormat::Quoted(*list) +
             " is one name: its names are separated by \";\"",
         name)
        .Suggest(VqmFormat::XmlEscaped(meant), VqmLintFinding::Suggestion::TargetValue);
  }
  if (const std::string* envVar = _Value("EnvVar")) _CheckEnvVar(*envVar);
  for (std::string_view name : Table::kConditionAttributes) {
    const std::string* text = _Value(name);
    if (!text) continue;
    const std::string attribute(name);
    for (const auto& verdict : VqmLintConditionAttributes::Judge(attribute, *text)) {
      VqmLintFinding& finding =
          _Add(VqmLintConditionAttributes::kRule,
               _Label() + ": " + VqmFormat::Quoted(attribute) + " " + verdict.message, attribute);
      finding.piece = verdict.piece;
      // An empty piece means that the verdict concerns the whole value, so the suggestion has to
      // replace all of it.
      finding.Suggest(VqmFormat::XmlEscaped(verdict.suggestion),
                      verdict.piece.empty() ? VqmLintFinding::Suggestion::TargetValue
                                            : VqmLintFinding::Suggestion::TargetPiece);
    }
  }
}

void Scanner::_CheckEnvVar(const std::string& text) {
  using Test = VqmLintSituations::EnvTest;
  Test test = VqmLintSituations::ReadEnvVar(text);
  // Only a name that begins with "$" is judged here.
  if (test.name.empty() || test.name[0] != '$') return;
  const std::string written = test.name;
  // Undoes shell notation: for "${Safe}=1" the name goes from "${Safe}" to "{Safe}" and then to
  // "Safe", and the text offered is "Safe=1". The braces go only as a pair.
  test.name.erase(0, 1);
  if (test.name.size() > 1 && test.name.front() == '{' && test.name.back() == '}') {
    test.name = test.name.substr(1, test.name.size() - 2);
  }
  static const char* const kForms[] = {"!", "=", "!=", ""};
  // The table is indexed by the form of the test, so its order has to follow the enumerators of
  // EnvTest. The unset form is the exception, as its sign stands before the name: "!$Safe" becomes
  // "!Safe".
  std::string meant = test.form == Test::FormUnset ? kForms[0] + test.name
                                                   : test.name + kForms[test.form] + test.value;
  // The text offered must read back as the same test of the plain name. A name that is empty or
  // still holds a "$", as from "$A$B", gets a finding without a suggestion.
  const Test again = VqmLintSituations::ReadEnvVar(meant);
  if (again.name != test.name || again.form != test.form || test.name.empty() ||
      test.name.find('$') != std::string::npos) {
    meant.clear();
  }
  _Add("env-var-name",
       _Label() + ": " + VqmFormat::Quoted("EnvVar") + " " + VqmFormat::Quoted(text) +
           " tests the variable " + VqmFormat::Quoted(written) +
           ", \"$\" included: the reader looks the name up as written, "
           "without a shell's expansion",
       "EnvVar")
      .Suggest(VqmFormat::XmlEscaped(meant), VqmLintFinding::Suggestion::TargetValue);
}

// A list written with ";" is a single device name to the reader. It is reported once as such, and
// its entries are not judged, because that one long name is not what was meant.
void Scanner::_CheckGPUs(const std::string& gpus) {
  const std::string meant = WithSeparator(gpus, ',', ';');
  if (!meant.empty()) {
    _Add("list-separator",
         _Label() + ": " + VqmFormat::Quoted("GPUs") + " " + VqmFormat::Quoted(gpus) +
             " is one device name: its entries are separated by \",\"",
         "GPUs")
        .Suggest(VqmFormat::XmlEscaped(meant), VqmLintFinding::Suggestion::TargetValue);
    return;
  }
  for (const VqmLintGpuNames::Verdict& verdict : VqmLintGpuNames::Judge(gpus)) {
    VqmLintFinding& finding = _Add(VqmLintGpuNames::kRule,
                                   _Label() + ": " + VqmFormat::Quoted("GPUs") + " entry " +
                                       VqmFormat::Quoted(verdict.entry) + " " + verdict.message,
                                   "GPUs");
    finding.piece = verdict.entry;
    finding.Suggest(VqmFormat::XmlEscaped(verdict.suggestion),
                    VqmLintFinding::Suggestion::TargetPiece);
  }
}

void Scanner::_CheckRenderMode() {
  const std::string* text = _Value("RenderMode");
  // An empty value is treated like a missing attribute.
  if (!text || text->empty()) return;
  VisQuality::RenderMode mode = VisQuality::RenderModeNone;
  VisQuality::Convert(*text, mode);
  if (mode != VisQuality::RenderModeNone) return;
  _Add("render-mode-name",
       _Label() + ": " + VqmFormat::Quoted("RenderMode") + " " + VqmFormat::Quoted(*text) +
           " names no render mode; the element applies in every render mode",
       "RenderMode")
      .Suggest(VqmLintText::Closest(*text, RenderModeNames()),
               VqmLintFinding::Suggestion::TargetValue);
}

void Scanner::_CheckVendors(const std::string& vendors) {
  std::vector<std::string> words = {std::string(Table::kHarnessVendorWord)};
  for (const auto& vendor : Table::kVendorWords) words.emplace_back(vendor.word);
  // The list is lowered before it is compared, so "Intel" passes. The piece of a finding is then
  // in lower case as well, which does no harm because PieceOf compares without regard to case.
  ZULUnicodeString list(vendors);
  list.Strip();
  list.ToLower();
  for (const std::string& entry : Split(list, ',')) {
    if (entry.empty()) continue;
    if (std::find(words.begin(), words.end(), entry) != words.end()) continue;
    const std::vector<std::string> pieces = Split(entry, ';');
    // An entry such as "intel;nvidia" whose parts are all vendor words is taken for a wrong
    // separator, and "intel,nvidia" is offered. If only one part is no vendor word, the entry
    // falls through to the general finding below.
    if (pieces.size() > 1 && std::all_of(pieces.begin(), pieces.end(), [&](const std::string& p) {
          return std::find(words.begin(), words.end(), p) != words.end();
        })) {
      VqmLintFinding& finding = _Add(
          "vendor-word",
          _Label() + ": " + VqmFormat::Quoted("GPUVendors") + " entry " + VqmFormat::Quoted(entry) +
              " is no vendor word the library produces: the entries of the list are "
              "separated by \",\"",
          "GPUVendors");
      finding.piece = entry;
      finding.Suggest(Joined(pieces, ','), VqmLintFinding::Suggestion::TargetPiece);
      continue;
    }
    VqmLintFinding& finding = _Add(
        "vendor-word",
        _Label() + ": " + VqmFormat::Quoted("GPUVendors") + " entry " + VqmFormat::Quoted(entry) +
            " is no vendor word the library produces; it matches no device",
        "GPUVendors");
    finding.piece = VqmFormat::Trimmed(entry);
    finding.Suggest(VqmLintText::Closest(entry, words), VqmLintFinding::Suggestion::TargetPiece);
  }
}

// The names are compared with case, but Closest measures distance without it. A mode that is wrong
// in case only is at distance 0 and gets the right spelling as its suggestion.
void Scanner::_CheckLinkMode() {
  const std::string* mode = _Value("Mode");
  if (!mode || mode->empty()) return;
  std::vector<std::string> names;
  for (const auto& link : Table::kLinkModes) {
    if (link.name == *mode) return;
    names.emplace_back(link.name);
  }
  _Add("link-mode",
       _Label() + ": " + VqmFormat::Quoted("Mode") + " " + VqmFormat::Quoted(*mode) +
           " names no link mode (they are compared with case); no link is set",
       "Mode")
      .Suggest(VqmLintText::Closest(*mode, names), VqmLintFinding::Suggestion::TargetValue);
}

// Gathers the conditions under which an element applies, as material for VqmLintSituations. Each
// distinct set is recorded once, with the first element that has it.
void Scanner::_CollectNeed(const Table::Element* entry) {
  Open& open = _open.back();
  // Reads the entry of the element around this one, so at least two elements must be open; _Start
  // returns for the document element before it gets here. An unknown element passes these
  // conditions on unchanged.
  open.conditions = _open[_open.size() - 2].conditions;
  if (!entry) return;
  std::vector<std::pair<std::string, std::string>> conditions = open.conditions;
  const auto add = [&](std::string_view name) {
    if (const std::string* text = _Value(name)) conditions.emplace_back(name, *text);
  };
  if (entry->element == VisQualityParser::ElementGPUGroup) {
    add("GPUs");
    add("GPUVendors");
  }
  for (std::string_view name : Table::kConditionAttributes) add(name);
  if (Table::Reads(*entry, "RenderMode")) add("RenderMode");
  // Without conditions of its own the element needs what the section that set those around it
  // needs, gathered there already.
  if (conditions.size() == open.conditions.size()) return;
  // Only a section hands its own conditions down. Those of another element count for that element
  // alone.
  if (entry->section) open.conditions = conditions;
  // Sorting makes the key independent of the order in which the attributes were met. GPUs "a"
  // around EnvVar "Safe" gives the same key as the reverse nesting: "EnvVar=Safe" and "GPUs=a",
  // each on its line. The need itself keeps the conditions in their order from outside in.
  std::vector<std::pair<std::string, std::string>> sorted = conditions;
  std::sort(sorted.begin(), sorted.end());
  std::string key;
  for (const auto& [name, text] : sorted) key += name + '=' + text + '\n';
  if (_needs.insert(key).second) {
    _result.needs.push_back({_line, _column, _Label(), std::move(conditions)});
  }
}

// Serves two ends: every comment is searched for Params, and one that begins with the directive
// prefix is read as a suppression. The 4 added to the column steps over "<!--", so the text is
// placed where it really begins.
void Scanner::_Comment(const std::string& text) {
  _commented.TakeComment(text, {_Line(), _Column() + 4});
  const std::string body = VqmFormat::Trimmed(text);
  if (body.compare(0, sizeof kDirective - 1, kDirective) != 0) return;
  const std::string directive = VqmFormat::Trimmed(body.substr(sizeof kDirective - 1));
  const long line = _Line();
  const long column = _Column();
  VqmLintText::Suppression suppression;
  std::string list;
  if (directive.compare(0, 13, "disable-file=") == 0) {
    suppression.wholeFile = true;
    list = directive.substr(13);
  } else if (directive.compare(0, 8, "disable=") == 0) {
    list = directive.substr(8);
  } else {
    // With no element name _Add marks a single column at the start of the comment. The element
    // read last is lost by this, which the next start tag makes good.
    _element.clear();
    _line = line;
    _column = column;
    _Add("unknown-rule", "the comment " + VqmFormat::Quoted(directive) +
                             " is no vqm-lint directive (disable=RULE or disable-file=RULE)");
    return;
  }
  // The comment is put together again with its delimiters to find where it ends. If it stands on
  // one line, its length is added to its column; otherwise the end is counted from column 1 of the
  // last line, so a last line "bc -->" ends at column 7.
  const std::string whole = "<!--" + text + "-->";
  const std::size_t lastBreak = whole.rfind('\n');
  const std::size_t lastLine = lastBreak == std::string::npos ? 0 : lastBreak + 1;
  suppression.comment = {
      line, column, line + static_cast<long>(std::count(whole.begin(), whole.end(), '\n')),
      (lastLine == 0 ? column : 1) +
          static_cast<long>(VqmUtf8::Characters(std::string_view(whole).substr(lastLine)))};
  suppression.removal = _Removal(suppression.comment);
  // Where the rule being read stands in the comment's text.
  std::size_t at = text.find(directive) + (suppression.wholeFile ? 13 : 8);
  for (const std::string& piece : Split(list, ',')) {
    const std::string rule = VqmFormat::Trimmed(piece);
    // The search goes on from the end of the rule before, so a name written twice is found at its
    // own place each time and not at the first one again.
    at = text.find(rule, at);
    // Known and unknown names may be mixed. The known ones still make up the suppression, while
    // each unknown one is reported.
    if (VqmLintRules::Find(rule)) {
      suppression.rules.push_back(rule);
      if (at != std::string::npos) at += rule.size();
      continue;
    }
    std::vector<std::string> names;
    for (const auto& known : VqmLintRules::kRules) names.emplace_back(known.name);
    _element.clear();
    _line = line;
    _column = column;
    VqmLintFinding& finding =
        _Add("unknown-rule",
             "the suppression names " + VqmFormat::Quoted(rule) + ", which is no rule of vqm lint");
    finding.hint = VqmLintText::DidYouMean(rule, names);
    finding.endLine = suppression.comment.endLine;
    finding.endColumn = suppression.comment.endColumn;
    const std::string meant = VqmLintText::Closest(rule, names);
    if (!meant.empty() && at != std::string::npos) {
      const VqmLintText::Span& comment = suppression.comment;
      // A comment has no attribute to aim at, so the suggestion carries its own span and replaces
      // the whole comment. The text is the one written, with this single name exchanged; two wrong
      // names give two suggestions that each mend one.
      finding.suggestion = VqmLintFinding::Suggestion{
          "<!--" + text.substr(0, at) + meant + text.substr(at + rule.size()) + "-->",
          VqmLintFinding::Suggestion::TargetValue,
          comment.line,
          comment.column,
          comment.endLine,
          comment.endColumn};
    }
    if (at != std::string::npos) at += rule.size();
  }
  // Without a valid rule there is nothing to suppress, and nothing is left waiting for the next
  // element.
  if (suppression.rules.empty()) return;
  _result.suppressions.push_back(suppression);
  // The index is taken after the push and so points at the entry just added. A suppression for the
  // whole file does not wait for an element.
  if (!suppression.wholeFile) _pending.push_back(_result.suppressions.size() - 1);
}

VqmLintText::Span Scanner::_Removal(const VqmLintText::Span& comment) const {
  int offset = 0, size = 0;
  const char* context = XML_GetInputContext(_expat, &offset, &size);
  const int count = XML_GetCurrentByteCount(_expat);
  // Expat holds only part of the file in memory. If the comment does not lie in it whole, what
  // stands beside it is unknown, and only the comment itself is removed.
  if (!context || count <= 0 || offset + count > size) return comment;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  int before = offset;
  while (before > 0 && blank(context[before - 1])) --before;
  // The held text starts at the document's start, or the line must start inside it.
  const bool startsLine =
      before > 0 ? context[before - 1] == '\n' : XML_GetCurrentByteIndex(_expat) == offset;
  int after = offset + count;
  while (after < size && blank(context[after])) ++after;
  // The line break after the comment must be visible as well. Where the held text ends first, or
  // another tag shares the line, the comment alone is removed.
  if (!startsLine || after >= size || context[after] != '\n') return comment;
  // Runs from the start of the comment's first line to the start of the line after its last, so
  // the blanks and the line break go with it.
  return {comment.line, 1, comment.endLine + 1, 1};
}

}  // namespace

int VqmLintText::Scan(const std::string& path, const std::string& name, Result& result,
                      std::string& error) {
  // O_NONBLOCK keeps the call from waiting when the path is a named pipe that nobody writes to.
  // The test for a regular file then turns it away, and it looks at the open descriptor, so it
  // judges the very file that will be read.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return 2;
  }
  struct stat info;
  int status = 2;
  if (fstat(fd, &info) != 0) {
    error = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    error = "not a regular file";
  } else {
    Scanner scanner(name, result);
    status = scanner.Run(fd, error);
    // Called whatever Run returned, so the names gathered before an error are still judged.
    // Findings made up to that point stay in the result.
    scanner.Finish();
  }
  close(fd);
  return status;
}

std::string VqmLintText::WithSeparator(const std::string& text, char wanted, char other) {
  // The leading "::" is needed. Without it the name would mean this member function, which would
  // call itself without end.
  return ::WithSeparator(text, wanted, other);
}

// A ";" marks a list of values, so such a text is never taken for bounds. Otherwise the text is
// read as the range of a real-number probe, and it counts as bounds when either number differs
// from 0; "0-10" does, while a text that leaves both at 0 does not.
bool VqmLintText::ReadsAsBounds(const ZULUnicodeString& text) {
  if (text.ToStdString().find(';') != std::string::npos) return false;
  VisQualityParamList list;
  const ZULUnicodeString probe("probe");
  list.Add(probe, "", VisQuality::ParamTypeReal, text, "");
  double min = 0, max = 0;
  list.GetRange(probe, min, max);
  return min != 0 || max != 0;
}

// The limit on the distance depends on the length of the name: 1 for up to five characters, 2 for
// six to eight and 3 from nine on. Case is ignored in the distance. The result is "" when no
// candidate comes near enough, and callers pass that on as no suggestion.
std::string VqmLintText::Closest(const std::string& name,
                                 const std::vector<std::string>& candidates) {
  // A typo changes one character in three at most, and never more than three.
  const std::size_t limit = std::max<std::size_t>(1, std::min<std::size_t>(3, name.size() / 3));
  const std::string lower = Lower(name);
  std::string best;
  // Starting one above the limit lets a candidate at the limit still win. On equal distances the
  // earlier candidate stays, so the order of the list decides. A candidate spelled exactly like
  // the name is no help and is left out.
  std::size_t bestDistance = limit + 1;
  for (const std::string& candidate : candidates) {
    // Lengths further apart than the limit are too far, whatever the letters: a long name costs
    // no long comparison.
    if (name.size() > candidate.size() + limit || candidate.size() > name.size() + limit) continue;
    const std::size_t distance = VqmSuggestions::Distance(lower, Lower(candidate));
    if (distance < bestDistance && candidate != name) {
      best = candidate;
      bestDistance = distance;
    }
  }
  return best;
}

std::string VqmLintText::DidYouMean(const std::string& name,
                                    const std::vector<std::string>& candidates) {
  const std::string closest = Closest(name, candidates);
  return closest.empty() ? "" : "did you mean " + VqmFormat::Quoted(closest) + "?";
}

namespace {
// The positions of the bytes of a start tag that begins at line:column: each byte's line and
// column as Expat counts them (a character, not a byte, per column; "\r\n" one line break).
class TagText {
 public:
  // Keeps one position for each byte and one more for the end, so that a span may close behind the
  // last byte. For "a", CR, LF, "b" from 1:1 the bytes stand at 1:1, 1:2, 1:2 and 2:1, and the end
  // at 2:2. The later bytes of a UTF-8 character do not advance the column.
  TagText(std::string text, long line, long column) : _text(std::move(text)) {
    _positions.reserve(_text.size() + 1);
    for (std::size_t i = 0; i <= _text.size(); ++i) {
      _positions.push_back({line, column});
      if (i == _text.size()) break;
      const char c = _text[i];
      if (c == '\n' || (c == '\r' && (i + 1 >= _text.size() || _text[i + 1] != '\n'))) {
        ++line;
        column = 1;
      } else if (c != '\r' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        ++column;
      }
    }
  }

  const std::string& Text() const { return _text; }
  // Both offsets count bytes and may be at most the length of the text; to is the first byte that
  // no longer belongs to the span.
  VqmLintText::Span SpanOf(std::size_t from, std::size_t to) const {
    return {_positions[from].first, _positions[from].second, _positions[to].first,
            _positions[to].second};
  }

 private:
  std::string _text;
  std::vector<std::pair<long, long>> _positions;
};

// The places of the name and the attributes of the start tag text.
VqmLintText::TagPlaces Cut(const TagText& tag) {
  const std::string& t = tag.Text();
  const VqmStartTags::Tag cut = VqmStartTags::Cut(t, 0);
  VqmLintText::TagPlaces places;
  places.name = tag.SpanOf(cut.nameStart, cut.nameEnd);
  for (const VqmStartTags::Attribute& piece : cut.attributes) {
    VqmLintText::TagPlaces::Attribute attribute;
    attribute.name = LocalName(piece.name.c_str());
    attribute.key = tag.SpanOf(piece.nameStart, piece.nameEnd);
    attribute.written = piece.value;
    attribute.value = tag.SpanOf(piece.valueStart, piece.valueEnd);
    // Up to and with the closing quote.
    attribute.whole = tag.SpanOf(piece.nameStart, std::min(piece.valueEnd + 1, t.size()));
    places.attributes.push_back(std::move(attribute));
  }
  return places;
}

struct Locator {
  XML_Parser expat;
  VqmLintText::Places& places;
};

// Fills an entry only when a start tag begins exactly at the place asked for. When Expat does not
// hold the whole tag at this moment, the entry stays as it was, with empty places.
void OnLocate(void* data, const char*, const char**) {
  auto* locator = static_cast<Locator*>(data);
  const long line = static_cast<long>(XML_GetCurrentLineNumber(locator->expat));
  const long column = static_cast<long>(XML_GetCurrentColumnNumber(locator->expat)) + 1;
  const auto found = locator->places.find({line, column});
  if (found == locator->places.end()) return;
  int offset = 0, size = 0;
  const char* context = XML_GetInputContext(locator->expat, &offset, &size);
  const int count = XML_GetCurrentByteCount(locator->expat);
  if (!context || count <= 0 || offset + count > size) return;
  found->second = Cut(TagText(std::string(context + offset, count), line, column));
}
}  // namespace

namespace {
// Fills the places of the start tags of the file at path whose "<" stands at the keys of places,
// reading it through.
void LocateByReading(const std::string& path, VqmLintText::Places& places) {
  if (places.empty()) return;
  std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> expat(
      XML_ParserCreateNS(nullptr, kNamespaceSeparator), &XML_ParserFree);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (!expat || fd < 0) {
    if (fd >= 0) close(fd);
    return;
  }
  Locator locator{expat.get(), places};
  XML_SetUserData(expat.get(), &locator);
  XML_SetStartElementHandler(expat.get(), &OnLocate);
  XML_SetParamEntityParsing(expat.get(), XML_PARAM_ENTITY_PARSING_NEVER);
  // An XML or read error merely ends the loop. Tags found before it keep their places, and the
  // caller sees no error.
  for (;;) {
    void* buffer = XML_GetBuffer(expat.get(), kChunk);
    if (!buffer) break;
    const ssize_t count = read(fd, buffer, kChunk);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 ||
        XML_ParseBuffer(expat.get(), static_cast<int>(count), count == 0) != XML_STATUS_OK ||
        count == 0) {
      break;
    }
  }
  close(fd);
}

// The bytes of tag in the file open at fd: false when they cannot be read whole.
bool ReadTag(int fd, const VqmLintText::Result::Tag& tag, std::string& text) {
  text.resize(tag.bytes);
  // A read may return fewer bytes than asked for, so it is repeated from where it stopped. Getting
  // none before the tag is complete means the file ends too early. The offset is given with each
  // call, so the position of the descriptor does not matter.
  for (std::size_t got = 0; got < text.size();) {
    const ssize_t n = pread(fd, text.data() + got, text.size() - got,
                            static_cast<off_t>(tag.offset + static_cast<long long>(got)));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}
}  // namespace

// Prefers the short way: each tag is read on its own at the offset that _Mark noted. Places that
// the scan did not note, or whose bytes cannot be read, are collected and looked up together by
// reading the file through once.
void VqmLintText::Locate(const std::string& path, const Result& scanned, Places& places) {
  if (places.empty()) return;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  Places unknown;
  std::string text;
  for (auto& [place, tag] : places) {
    // The tags are sorted by line and column because _Mark added them in document order. The
    // search gives the first tag not before the place, so line and column are compared again
    // afterwards to see whether it is that tag.
    const auto at = std::lower_bound(
        scanned.tags.begin(), scanned.tags.end(), place, [](const Result::Tag& t, const auto& p) {
          return std::make_pair(t.line, static_cast<long>(t.column)) < p;
        });
    if (fd >= 0 && at != scanned.tags.end() && at->line == place.first &&
        static_cast<long>(at->column) == place.second && ReadTag(fd, *at, text)) {
      tag = Cut(TagText(text, place.first, place.second));
    } else {
      unknown.emplace(place, TagPlaces());
    }
  }
  if (fd >= 0) close(fd);
  LocateByReading(path, unknown);
  // Every key came from places, so this adds none. A tag that was not found in the second way
  // either ends up with empty places.
  for (auto& [place, tag] : unknown) places[place] = std::move(tag);
}

// Compares without case, since some checks report their piece in lower case. When the piece is
// empty or not found, the whole value is returned.
VqmLintText::Span VqmLintText::PieceOf(const TagPlaces::Attribute& attribute,
                                       const std::string& piece) {
  const std::string written = Lower(attribute.written);
  const std::string wanted = Lower(piece);
  // The first occurrence that stands as a piece of a list or a comparison, else the first.
  const auto bounded = [&](std::size_t at) {
    static const std::string kBounds = ";,=! \t";
    const std::size_t end = at + wanted.size();
    // For the piece "a" in "llama,a" the matches at 2 and 4 stand inside a word, so the one at 6
    // is taken. With the value at column 10 the span runs from 16 to 17. If no match stands free,
    // the first one is kept.
    return (at == 0 || kBounds.find(written[at - 1]) != std::string::npos) &&
           (end == written.size() || kBounds.find(written[end]) != std::string::npos);
  };
  std::size_t at = wanted.empty() ? std::string::npos : written.find(wanted);
  for (std::size_t next = at; next != std::string::npos; next = written.find(wanted, next + 1)) {
    if (bounded(next)) {
      at = next;
      break;
    }
  }
  // Over several lines a column can no longer be found by counting characters from the start of
  // the value, so the whole value is marked instead.
  if (at == std::string::npos || attribute.value.line != attribute.value.endLine) {
    return attribute.value;
  }
  // One line: a character per column.
  const auto characters = [&](std::size_t from, std::size_t to) {
    return static_cast<long>(
        VqmUtf8::Characters(std::string_view(attribute.written).substr(from, to - from)));
  };
  const long start = attribute.value.column + characters(0, at);
  return {attribute.value.line, start, attribute.value.line,
          start + characters(at, at + wanted.size())};
}
