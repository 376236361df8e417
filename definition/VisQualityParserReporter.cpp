/*
 * Turns the parser's decisions about XML elements into events and passes them to the observer
 * through Notify. A start tag fills _current with name, attributes, scope, depth and position, and
 * later reports about that element copy it and add their outcome. _section holds an earlier copy
 * of _current, taken where a skipped section began, so reports from inside can point back to it.
 * These methods use _observer without a null check, so they must be reached through the header's
 * inline wrappers.
 */
#include "VisQualityParserReporter.h"

#include "VisQualityElementTable.h"
#include "VisQualityParser.h"
#include "VisQualityServices.h"
#include "ZULListValZULUnicodeString.h"

namespace {

ZULUnicodeString Lower(ZULUnicodeString text) {
  text.ToLower();
  return text;
}

}  // namespace

void VisQualityParserReporter::_Start(const ZULUnicodeString& localName,
                                      const ZULISAXAttributes_var& attributes,
                                      const ZULUnicodeString& scope) {
  // Counting comes first, so the document element gets depth 1, which _UnknownElement relies on.
  ++_depth;
  _current.scope = scope;
  _current.element = localName;
  _current.attributes = attributes;
  _current.depth = _depth;
  // The position is read now because a SAX locator moves on with the reader. Without a locator the
  // file is empty and line and column are 0.
  _current.file = _locator ? _locator->GetSystemId() : ZULUnicodeString();
  _current.line = _locator ? _locator->GetLineNumber() : 0;
  _current.column = _locator ? _locator->GetColumnNumber() : 0;
}

void VisQualityParserReporter::_Emit(VisQualityParserObserver::EOutcome outcome, EReason reason,
                                     const ZULUnicodeString& attribute,
                                     const ZULUnicodeString& text, const ZULUnicodeString& detail) {
  // Working on a copy keeps one report's reason and texts out of the next one for the same
  // element.
  Event event = _current;
  event.outcome = outcome;
  event.reason = reason;
  event.attribute = attribute;
  event.text = text;
  event.detail = detail;
  _observer->Notify(event);
}

void VisQualityParserReporter::_SkippedForVersion(const ZULUnicodeString& attribute,
                                                  const ZULUnicodeString& text, int version) {
  ZULUnicodeString detail;
  detail.BuildFromNum(version);
  _Emit(VisQualityParserObserver::OutcomeSkipped, EReason::ReasonVersion, attribute, text, detail);
}

void VisQualityParserReporter::_SkippedForRenderMode(const ZULUnicodeString& text,
                                                     VisQuality::RenderMode toolsMode) {
  _Emit(VisQualityParserObserver::OutcomeSkipped, EReason::ReasonRenderMode, "RenderMode", text,
        VisQuality::Convert(toolsMode));
}

void VisQualityParserReporter::_SkippedInSection() {
  // Filled by hand because _Emit has no parameter for sectionLine. _section must already be set by
  // StartSkip.
  Event event = _current;
  event.outcome = VisQualityParserObserver::OutcomeSkipped;
  event.reason = EReason::ReasonInSkippedSection;
  event.detail = _section.element;
  event.sectionLine = _section.line;
  _observer->Notify(event);
}

void VisQualityParserReporter::_UnknownElement() {
  if (_depth == 1) {
    _Emit(VisQualityParserObserver::OutcomeApplied, EReason::ReasonDocumentElement);
    return;
  }
  ZULUnicodeString known;
  const ZULUnicodeString name = Lower(_current.element);
  // Relies on the element values being contiguous and ending at ElementForceParamValue; an element
  // added after it would not be compared. A name differing only in case is reported with the known
  // spelling, and known stays empty when nothing matches.
  for (int e = VisQualityParser::ElementUnknown + 1; e <= VisQualityParser::ElementForceParamValue;
       ++e) {
    ZULUnicodeString candidate =
        VisQualityParser::GetElementName(static_cast<VisQualityParser::EElement>(e));
    if (Lower(candidate) == name) known = candidate;
  }
  _Emit(VisQualityParserObserver::OutcomeLeftAlone, EReason::ReasonUnknownElement, "",
        _current.element, known);
}

void VisQualityParserReporter::_CheckRange(VisQuality::ParamType type,
                                           const ZULUnicodeString& attribute,
                                           const ZULUnicodeString& text) {
  if (!VisQualityElementTable::HasBounds(type) || text.IsEmpty()) return;
  // Split as the parameter list splits: any other number of pieces than two leaves 0 and 0.
  ZULListValZULUnicodeString pieces;
  VisQualityServices::ComputeListFromString(pieces, text, '-');
  if (pieces.Size() == 2) return;
  // Only picks the reason, once the split has failed to give two pieces: "0--5" would count as a
  // negative bound, "5" or "1-2-3" as a wrong number of pieces.
  const bool negative = text.StartsWith("-") || text.Contains("--");
  _Emit(VisQualityParserObserver::OutcomeWarning,
        negative ? EReason::ReasonNegativeBound : EReason::ReasonRangePieces, attribute, text);
}

void VisQualityParserReporter::_CheckBoolean(const ZULISAXAttributes& attributes,
                                             const ZULUnicodeString& attribute) {
  ZULUnicodeString text;
  if (attributes.GetValue(attribute, text) < 0) return;
  // Case is ignored, so "TRUE" passes while "1" or an empty value draws the warning.
  const ZULUnicodeString lower = Lower(text);
  if (lower == "true" || lower == "false") return;
  _Emit(VisQualityParserObserver::OutcomeWarning, EReason::ReasonBoolean, attribute, text);
}

void VisQualityParserReporter::_ScopeReset(const ZULUnicodeString& localName,
                                           const ZULUnicodeString& scope) {
  // Starts from an empty event, since _current still describes the last start tag and this report
  // concerns an end tag.
  Event event;
  event.outcome = VisQualityParserObserver::OutcomeWarning;
  event.reason = EReason::ReasonScopeReset;
  event.file = _locator ? _locator->GetSystemId() : ZULUnicodeString();
  event.line = _locator ? _locator->GetLineNumber() : 0;
  event.column = _locator ? _locator->GetColumnNumber() : 0;
  event.depth = _depth;
  event.element = localName;
  event.text = scope;
  event.detail = _section.element;
  event.sectionLine = _section.line;
  _observer->Notify(event);
}

void VisQualityParserReporter::_XMLError(const ZULUnicodeString& message, long line, long column) {
  Event event;
  event.outcome = VisQualityParserObserver::OutcomeXMLError;
  event.reason = EReason::ReasonXMLError;
  event.file = _locator ? _locator->GetSystemId() : ZULUnicodeString();
  // Line and column come from the caller, not the locator; element and depth are left unset.
  event.line = line;
  event.column = column;
  event.detail = message;
  _observer->Notify(event);
}
