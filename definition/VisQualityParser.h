// VisQualityParser: the content handler that reads one preset definition file into one tools
// object (VisQualityToolsImpl::LoadDefinitionFile makes one per reading). At each start tag it
// decides whether the element applies (its condition attributes, the "GPUGroup" hardware match,
// the "RenderMode" restriction, the section being skipped) and turns it into calls on the tools
// object and its parameter list; end tags close the current group, application override and
// skipped section.
//
// The constructor takes the graphics identity (VisQualityGPUIdentity): a normalised device name
// and a vendor word. The flag "VIS_VQM_NOSUPPORTEDALGO" is fixed at the first condition
// evaluation, with thread-safe one-time initialisation. The locale's decimal separator of preset
// values is asked at each preset.
//
// Device names and GPU lists ("GPUs", "GPUVendors") are stripped of every blank, also inside.
// The software-renderer and "Radeon" tests of the device name respect case, like its removals.
// Lists are lower-cased and cut at each ","; empty entries between two commas or before a leading
// comma are kept (they match an empty vendor word), a trailing comma adds none, and an empty list
// has no entry. "EnvVar" texts are stripped of every blank as well.
//
// While an observer is installed (VisQualityParserObserver), the parser reports the outcome of
// each start tag and the XML errors to it; the reports change nothing of what the reading does.
//
// Reference-counted (ZULBaseUnknown); the SAX reader reaches it through its TIE
// (TIEZULISAXContentHandlerVisQualityParser), which holds a reference. The tools object is
// borrowed and must outlive the reading. One thread; no locks.
#ifndef VIS_QUALITY_PARSER_H
#define VIS_QUALITY_PARSER_H

#include <string_view>

#include "VisQualityData.h"
#include "VisQualityParserReporter.h"
#include "ZULISAXAttributes.h"
#include "ZULSAXAttributeViews.h"
#include "ZULSAXDefaultHandler.h"
#include "ZULUnicodeString.h"

class VisQualityToolsImpl;

class VisQualityParser : public ZULSAXDefaultHandler {
  ZUL_DECLARE_CLASS

 public:
  // The elements of the definition format; any other name is ElementUnknown.
  enum EElement : int {
    ElementUnknown = 0,
    ElementGPUGroup,
    ElementAppOverride,
    ElementParamGroup,
    ElementParam,
    ElementPresetDef,
    ElementDisablePreset,
    ElementDisableParam,
    ElementHideParam,
    ElementLinkDynamicParam,
    ElementDisableParamIf,
    ElementHideParamIf,
    ElementModifyParamRange,
    ElementAddParamEnum,
    ElementGIActive,
    ElementForceParamValue,
  };

  // The element named localName, compared exactly and with case.
  static EElement FindElement(const ZULUnicodeString& localName);
  // The name of element in definition files; "" for ElementUnknown.
  static const char* GetElementName(EElement element);
  // True for the elements whose whole content is skipped with them.
  static bool IsSection(EElement element);

  // Binds the parser to tools (not owned) and identifies the graphics hardware.
  explicit VisQualityParser(VisQualityToolsImpl* tools);
  ~VisQualityParser() override;

  // The normalised device name and the vendor word that the constructor established.
  const ZULUnicodeString& GetGPUName() const { return _gpuName; }
  const ZULUnicodeString& GetGPUVendor() const { return _gpuVendor; }

  // Keeps the reader's locator for the reports to an installed observer; answers the base
  // class's result.
  long SetDocumentLocator(const ZULISAXLocator* locator) override;
  // Applies the element localName to the tools object unless it is skipped; answers the base
  // class's result.
  long StartElement(const ZULUnicodeString& uri, const ZULUnicodeString& localName,
                    const ZULUnicodeString& qName,
                    const ZULISAXAttributes_var& attributes) override;
  // Ends a skipped section, the current group or application override; answers the base class's
  // result.
  long EndElement(const ZULUnicodeString& uri, const ZULUnicodeString& localName,
                  const ZULUnicodeString& qName) override;
  // Reports the XML error to an installed observer; answers the base class's result.
  long FatalError(const ZULUnicodeString& message, long line, long column) override;

 private:
  friend class VisQualityParserTestAccess;

  // The attributes as views: the reader's own, or copies of another list.
  const ZULSAXAttributeViews& _ViewsOf(const ZULISAXAttributes_var& attributes);
  // Stores every attribute in data, each "." of its value replaced by the decimal separator.
  void ReadPresetValues(const ZULSAXAttributeViews& attributes, VisQualityData& data);
  // True when identity is "ALL_GPUs" or equals an entry of the GPU list.
  bool IsInGPUList(ZULUnicodeString identity, ZULUnicodeString list);
  // True when every condition attribute of the element holds.
  bool CheckConditions(const ZULSAXAttributeViews& attributes);
  // True when the "EnvVar" environment test text holds ("" always holds).
  bool CheckEnvVar(ZULUnicodeString text);

  // True when the host's recorder replays or captures.
  static bool _IsRecording();
  // True when the environment variable name is set to value exactly.
  static bool _IsEnvSetTo(const ZULUnicodeString& name, const ZULUnicodeString& value);
  // True when the attribute name is present and names at least one entry.
  bool _NamesAny(const ZULSAXAttributeViews& attributes, const ZULUnicodeString& name);
  // True when each non-empty entry of the attribute name is supported, or unsupported after "!".
  bool _AllHold(const ZULSAXAttributeViews& attributes, const ZULUnicodeString& name,
                bool (*isSupported)(const char*));
  // False when the attribute name converts to a bound that version is on the wrong side of.
  bool _VersionHolds(const ZULSAXAttributeViews& attributes, const ZULUnicodeString& name,
                     int version, bool isMinimum);

  // Skips everything up to the first end tag named localName.
  void _Skip(const ZULUnicodeString& localName);
  // True when the "RenderMode" text names a render mode other than the tools'.
  bool _IsForOtherRenderMode(std::string_view renderMode);
  // The first required attribute of element that attributes lack; null when none is missing.
  static const std::string_view* _FindMissing(EElement element,
                                              const ZULSAXAttributeViews& attributes);
  // Acts on an element whose conditions hold.
  void _Apply(EElement element, const ZULSAXAttributeViews& attributes);
  void _StartGPUGroup(const ZULSAXAttributeViews& attributes);
  void _StartParamGroup(const ZULSAXAttributeViews& attributes);
  void _StartParam(const ZULSAXAttributeViews& attributes);
  void _StartPresetDef(const ZULSAXAttributeViews& attributes);
  void _StartDisablePreset(const ZULSAXAttributeViews& attributes);
  // Reports a preset element applied, or left alone when name converted to identifier 0.
  void _ReportPreset(VisQuality::PresetID id, std::string_view name);
  // Reports a parameter element applied, or left alone when the list refused the name (result 1).
  void _ReportParamResult(int result, const ZULUnicodeString& name);
  void _StartParamMark(EElement element, const ZULSAXAttributeViews& attributes);
  void _StartLinkDynamicParam(const ZULSAXAttributeViews& attributes);
  void _StartParamRule(EElement element, const ZULSAXAttributeViews& attributes);
  void _StartRangeChange(EElement element, const ZULSAXAttributeViews& attributes);
  void _StartForceParamValue(const ZULSAXAttributeViews& attributes);

  VisQualityToolsImpl* _tools;
  bool _skipping = false;
  ZULUnicodeString _skippedElement;
  ZULUnicodeString _appOverride;
  ZULUnicodeString _currentGroup;
  ZULUnicodeString _gpuName;
  ZULUnicodeString _gpuVendor;
  VisQualityParserReporter _report;
  // The copies of the last attribute list that was not the reader's (ZULSAXAttributeViews).
  ZULVar<ZULSAXAttributeViews> _copies;
};

#endif
