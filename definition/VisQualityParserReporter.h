// VisQualityParserReporter: the definition parser's link to the installed observer
// (VisQualityParserObserver). The parser tells it each start and end tag and each decision it
// takes; the reporter adds the position from the SAX reader's locator and hands the report on.
//
// The observer is the one installed when the parser was constructed. Without one every
// operation is an inline null check, and nothing is computed or read. One per parser, on its
// reading thread.
#ifndef VIS_QUALITY_PARSER_REPORTER_H
#define VIS_QUALITY_PARSER_REPORTER_H

#include "VisQuality.h"
#include "VisQualityParserObserver.h"
#include "ZULISAXAttributes.h"
#include "ZULISAXLocator.h"
#include "ZULUnicodeString.h"

class VisQualityParserReporter {
 public:
  using EReason = VisQualityParserObserver::EReason;

  VisQualityParserReporter() : _observer(VisQualityParserObserver::GetInstalled()) {}

  // True when an observer receives the reports.
  bool IsActive() const { return _observer != nullptr; }

  // Takes the reader's locator, valid for the reading that follows.
  void SetLocator(const ZULISAXLocator* locator) { _locator = locator; }
  // Makes the start tag localName, read in the application override scope, the element that the
  // next reports are about.
  void StartElement(const ZULUnicodeString& localName, const ZULISAXAttributes_var& attributes,
                    const ZULUnicodeString& scope) {
    if (_observer) _Start(localName, attributes, scope);
  }
  void EndElement() {
    if (_observer) --_depth;
  }
  // Notes the current element as the start of a section being skipped.
  void StartSkip() {
    if (_observer) _section = _current;
  }

  // Each reports the current element's outcome.
  void Applied() {
    if (_observer) _Emit(VisQualityParserObserver::OutcomeApplied, EReason::ReasonNone);
  }
  void Skipped(EReason reason, const ZULUnicodeString& attribute, const ZULUnicodeString& text) {
    if (_observer) _Emit(VisQualityParserObserver::OutcomeSkipped, reason, attribute, text);
  }
  void Skipped(EReason reason, const ZULUnicodeString& attribute, const ZULUnicodeString& text,
               const ZULUnicodeString& detail) {
    if (_observer) _Emit(VisQualityParserObserver::OutcomeSkipped, reason, attribute, text, detail);
  }
  // Skipped for a version bound that version is on the wrong side of.
  void SkippedForVersion(const ZULUnicodeString& attribute, const ZULUnicodeString& text,
                         int version) {
    if (_observer) _SkippedForVersion(attribute, text, version);
  }
  // Skipped for the "RenderMode" text, which names a render mode other than toolsMode.
  void SkippedForRenderMode(const ZULUnicodeString& text, VisQuality::RenderMode toolsMode) {
    if (_observer) _SkippedForRenderMode(text, toolsMode);
  }
  // Skipped with the section whose start was noted last.
  void SkippedInSection() {
    if (_observer) _SkippedInSection();
  }
  void LeftAlone(EReason reason, const ZULUnicodeString& attribute, const ZULUnicodeString& text) {
    if (_observer) _Emit(VisQualityParserObserver::OutcomeLeftAlone, reason, attribute, text);
  }
  void MissingAttribute(const ZULUnicodeString& attribute) {
    if (_observer)
      _Emit(VisQualityParserObserver::OutcomeLeftAlone, EReason::ReasonMissingAttribute, attribute);
  }
  // An element name the format does not know: the document element, or one left alone.
  void UnknownElement() {
    if (_observer) _UnknownElement();
  }

  // Warns when the range text of a parameter of type gives bounds 0 and 0 for want of two
  // pieces.
  void CheckRange(VisQuality::ParamType type, const ZULUnicodeString& attribute,
                  const ZULUnicodeString& text) {
    if (_observer) _CheckRange(type, attribute, text);
  }
  // Warns when the boolean attribute is present with a text other than "true"/"false".
  void CheckBoolean(const ZULISAXAttributes& attributes, const ZULUnicodeString& attribute) {
    if (_observer) _CheckBoolean(attributes, attribute);
  }
  // Warns that the current element declares the parameter or group name again.
  void Redefined(const ZULUnicodeString& attribute, const ZULUnicodeString& name) {
    if (_observer)
      _Emit(VisQualityParserObserver::OutcomeWarning, EReason::ReasonRedefined, attribute, name);
  }
  // Warns that the current "DisablePreset" removed no preset name.
  void PresetNotRemoved(const ZULUnicodeString& attribute, const ZULUnicodeString& name) {
    if (_observer)
      _Emit(VisQualityParserObserver::OutcomeWarning, EReason::ReasonPresetNotRemoved, attribute,
            name);
  }
  // Warns, at the end tag localName read inside the section being skipped, that it ends the
  // application override or group scope.
  void ScopeReset(const ZULUnicodeString& localName, const ZULUnicodeString& scope) {
    if (_observer) _ScopeReset(localName, scope);
  }
  // Reports the XML reader's error message at line and column.
  void XMLError(const ZULUnicodeString& message, long line, long column) {
    if (_observer) _XMLError(message, line, column);
  }

 private:
  using Event = VisQualityParserObserver::Event;

  void _Start(const ZULUnicodeString& localName, const ZULISAXAttributes_var& attributes,
              const ZULUnicodeString& scope);
  void _ScopeReset(const ZULUnicodeString& localName, const ZULUnicodeString& scope);
  void _Emit(VisQualityParserObserver::EOutcome outcome, EReason reason,
             const ZULUnicodeString& attribute = ZULUnicodeString(),
             const ZULUnicodeString& text = ZULUnicodeString(),
             const ZULUnicodeString& detail = ZULUnicodeString());
  void _SkippedForVersion(const ZULUnicodeString& attribute, const ZULUnicodeString& text,
                          int version);
  void _SkippedForRenderMode(const ZULUnicodeString& text, VisQuality::RenderMode toolsMode);
  void _SkippedInSection();
  void _UnknownElement();
  void _CheckRange(VisQuality::ParamType type, const ZULUnicodeString& attribute,
                   const ZULUnicodeString& text);
  void _CheckBoolean(const ZULISAXAttributes& attributes, const ZULUnicodeString& attribute);
  void _XMLError(const ZULUnicodeString& message, long line, long column);

  VisQualityParserObserver* _observer;
  const ZULISAXLocator* _locator = nullptr;
  int _depth = 0;
  // The element being reported and the start of the section being skipped.
  Event _current;
  Event _section;
};

#endif
