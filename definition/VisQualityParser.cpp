/*
 * Turns the SAX events of a definition file into changes of the tools object handed to the
 * constructor. StartElement tests the element's conditions, then _Apply checks its required
 * attributes and passes it to the _Start method for its kind, which calls the tools or their
 * parameter list. Elements act on each other through three pieces of state: the current
 * AppOverride name, the current group and the section being skipped; EndElement clears them, so
 * the events have to come in document order. Outcomes go to _report, which does not steer what is
 * applied.
 */
#include "VisQualityParser.h"

#include <new>
#include <string>
#include <string_view>
#include <utility>

#include "VisQuality.h"
#include "VisQualityElementTable.h"
#include "VisQualityGPUIdentity.h"
#include "VisQualityNames.h"
#include "VisQualityParamList.h"
#include "VisQualityServices.h"
#include "VisQualityToolsImpl.h"
#include "VisQualityUI.h"
#include "ZULEnvironment.h"
#include "ZULGraphicCard.h"
#include "ZULListValZULUnicodeString.h"
#include "ZULRecord.h"
#include "ZULRenderingCapabilities.h"
#include "ZULString.h"
#include "ZULVisBaseEnv.h"

ZUL_IMPLEMENT_CLASS(VisQualityParser, ZULSAXDefaultHandler)

namespace {

const ZULUnicodeString kName("Name");
const ZULUnicodeString kType("Type");
const ZULUnicodeString kRange("Range");
const ZULUnicodeString kSoftRange("SoftRange");
const ZULUnicodeString kExpand("Expand");
const ZULUnicodeString kMergeWithPresets("MergeWithPresets");
const ZULUnicodeString kRenderMode("RenderMode");
const ZULUnicodeString kBasePreset("BasePreset");
const ZULUnicodeString kMode("Mode");
const ZULUnicodeString kKey("Key");
const ZULUnicodeString kCondition("Condition");
const ZULUnicodeString kValue("Value");
const ZULUnicodeString kGPUs("GPUs");
const ZULUnicodeString kGPUVendors("GPUVendors");
const ZULUnicodeString kEnvVar("EnvVar");
const ZULUnicodeString kMandatoryFeature("MandatoryFeature");
const ZULUnicodeString kMandatoryAlgo("MandatoryAlgo");
const ZULUnicodeString kUVTMinVersion("UVTMinVersion");
const ZULUnicodeString kUVTMaxVersion("UVTMaxVersion");

// Reads the attribute name into value: true when the element has it (value untouched otherwise).
bool Read(const ZULSAXAttributeViews& attributes, const ZULUnicodeString& name,
          ZULUnicodeString& value) {
  // The result rests on the pointer and not on the text, so an attribute written as "" counts as
  // present and one left out does not.
  const std::string_view* found = attributes.Find(name.View());
  if (found) value = ZULUnicodeString(*found);
  return found != nullptr;
}

// The text of the attribute name, "" when the element lacks it.
std::string_view ViewOf(const ZULSAXAttributeViews& attributes, const ZULUnicodeString& name) {
  // The view owns no text, so it may be used no longer than the attributes it came from. A caller
  // that must tell a missing attribute from an empty one needs Read instead.
  const std::string_view* found = attributes.Find(name.View());
  return found ? *found : std::string_view("");
}

// Reads a boolean attribute: its text lower-cased equals "true"; false when absent.
bool ReadBool(const ZULSAXAttributeViews& attributes, const ZULUnicodeString& name) {
  // "TRUE" and "True" give true; any other text, such as "1" or "yes", gives false.
  ZULUnicodeString text;
  if (!Read(attributes, name, text)) return false;
  text.ToLower();
  return text.View() == "true";
}

ZULString Narrow(const ZULUnicodeString& text) { return ZULString(text.ToStdString()); }

// The comparison is exact, so a condition name in another case is an ordinary attribute.
bool IsConditionAttribute(std::string_view name) {
  for (std::string_view condition : VisQualityElementTable::kConditionAttributes) {
    if (name == condition) return true;
  }
  return false;
}

// True when the element carries a condition attribute. Most carry none, and one look at each name
// tells it, where asking for each condition attribute would read all the names five times.
bool CarriesCondition(const ZULSAXAttributeViews& attributes) {
  const unsigned int count = attributes.GetLength();
  for (unsigned int i = 0; i < count; ++i) {
    if (IsConditionAttribute(attributes.NameView(i))) return true;
  }
  return false;
}

}  // namespace

VisQualityParser::EElement VisQualityParser::FindElement(const ZULUnicodeString& localName) {
  const VisQualityElementTable::Element* entry = VisQualityElementTable::Find(localName.View());
  return entry ? entry->element : ElementUnknown;
}

// Callers get a C string from a string_view, so the names in the element table must end in a null
// character.
const char* VisQualityParser::GetElementName(EElement element) {
  const VisQualityElementTable::Element* entry = VisQualityElementTable::Find(element);
  return entry ? entry->name.data() : "";
}

// Returns the first required attribute that the element lacks, or nullptr when none is missing or
// the element is not in the table. An attribute that is present but empty passes.
const std::string_view* VisQualityParser::_FindMissing(EElement element,
                                                       const ZULSAXAttributeViews& attributes) {
  const VisQualityElementTable::Element* entry = VisQualityElementTable::Find(element);
  if (!entry) return nullptr;
  // The loop runs by reference because the address of the entry is returned; the address of a loop
  // copy would dangle. Empty names are unused places of the table and are passed over.
  for (const std::string_view& name : entry->required) {
    if (!name.empty() && !attributes.Find(name)) return &name;
  }
  return nullptr;
}

// Attributes that already offer views are used as they are; others are copied into _copies, which
// is created at the first need and filled anew at each later one. The reference returned is
// therefore good for the current element and must not be kept until the next.
const ZULSAXAttributeViews& VisQualityParser::_ViewsOf(const ZULISAXAttributes_var& attributes) {
  if (const ZULSAXAttributeViews* views = ZULSAXAttributeViews::Of(attributes.Get())) return *views;
  if (!_copies) {
    auto* copies = new ZULSAXAttributeViews();
    if (!copies) throw std::bad_alloc();
    _copies = ZULVar<ZULSAXAttributeViews>(copies);
    // _copies now holds its own reference, so the one that came with new is given up.
    copies->Release();
  }
  _copies->Assign(*attributes);
  return *_copies;
}

// Decides how far a failed condition reaches: for a section the content is skipped too, for
// another element, unknown ones included, just the element itself.
bool VisQualityParser::IsSection(EElement element) {
  const VisQualityElementTable::Element* entry = VisQualityElementTable::Find(element);
  return entry && entry->section;
}

// The graphics card is identified once here, and later GPU lists are compared with this result.
// The tools are not owned and may be null, in which case StartElement applies nothing.
VisQualityParser::VisQualityParser(VisQualityToolsImpl* tools) : _tools(tools) {
  VisQualityGPUIdentity::Identify(_gpuName, _gpuVendor);
}

VisQualityParser::~VisQualityParser() { _tools = nullptr; }

long VisQualityParser::SetDocumentLocator(const ZULISAXLocator* locator) {
  _report.SetLocator(locator);
  return ZULSAXDefaultHandler::SetDocumentLocator(locator);
}

// The report hears of the element first, with the AppOverride in force before it. Conditions come
// before required attributes, so an element whose conditions fail is never reported for a missing
// one. While a section is skipped, neither is looked at.
long VisQualityParser::StartElement(const ZULUnicodeString& uri, const ZULUnicodeString& localName,
                                    const ZULUnicodeString& qName,
                                    const ZULISAXAttributes_var& list) {
  _report.StartElement(localName, list, _appOverride);
  if (_skipping) {
    _report.SkippedInSection();
  } else if (_tools) {
    const ZULSAXAttributeViews& attributes = _ViewsOf(list);
    EElement element = FindElement(localName);
    if (!CheckConditions(attributes)) {
      if (IsSection(element)) _Skip(localName);
    } else {
      _Apply(element, attributes);
    }
  }
  return ZULSAXDefaultHandler::StartElement(uri, localName, qName, list);
}

// No nesting is counted: a skipped section ends at the first end tag of its own name, and the end
// tag of an inner group clears the current group instead of bringing back the outer one.
long VisQualityParser::EndElement(const ZULUnicodeString& uri, const ZULUnicodeString& localName,
                                  const ZULUnicodeString& qName) {
  // Taken before the skipping is ended below, so that the end tag which closes the skipped section
  // does not itself count as lying inside it.
  const bool inside = _skipping && localName != _skippedElement;
  if (_skipping && localName == _skippedElement) {
    _skipping = false;
    _skippedElement = ZULUnicodeString();
  }
  EElement element = FindElement(localName);
  // For other elements this names the group, but the test below keeps it from being changed.
  ZULUnicodeString& scope = element == ElementAppOverride ? _appOverride : _currentGroup;
  if (element == ElementAppOverride || element == ElementParamGroup) {
    // An end tag inside a skipped section still clears a scope that was opened outside it. The
    // report comes first because it needs the name that the next line erases.
    if (inside && !scope.IsEmpty()) _report.ScopeReset(localName, scope);
    scope = ZULUnicodeString();
  }
  _report.EndElement();
  return ZULSAXDefaultHandler::EndElement(uri, localName, qName);
}

// What was applied before the error stays in the tools; nothing is rolled back here.
long VisQualityParser::FatalError(const ZULUnicodeString& message, long line, long column) {
  _report.XMLError(message, line, column);
  return ZULSAXDefaultHandler::FatalError(message, line, column);
}

// localName has to be spelled exactly as in the end tag, since EndElement compares the two to find
// where the skipping stops.
void VisQualityParser::_Skip(const ZULUnicodeString& localName) {
  _skipping = true;
  _skippedElement = localName;
  _report.StartSkip();
}

// A render mode text that leaves mode at RenderModeNone restricts nothing, so the element is used
// by tools of either mode. The skip is reported here, and callers merely return. _tools must not
// be null, which StartElement has tested.
bool VisQualityParser::_IsForOtherRenderMode(std::string_view renderMode) {
  VisQuality::RenderMode mode = VisQuality::RenderModeNone;
  VisQualityNames::Convert(renderMode, mode);
  if (mode == VisQuality::RenderModeNone || mode == _tools->GetRenderMode()) return false;
  _report.SkippedForRenderMode(ZULUnicodeString(renderMode), _tools->GetRenderMode());
  return true;
}

void VisQualityParser::_Apply(EElement element, const ZULSAXAttributeViews& attributes) {
  // One check for all elements: the _Start methods below can ignore the result of Read for
  // attributes that the table requires.
  if (const std::string_view* missing = _FindMissing(element, attributes)) {
    _report.MissingAttribute(std::string(*missing));
    return;
  }
  // There is no default case: an element added to the enumeration without a case here would be
  // dropped without a report.
  switch (element) {
    case ElementGPUGroup:
      return _StartGPUGroup(attributes);
    case ElementAppOverride:
      // Stays in force for the presets and forced values that follow, until an AppOverride end tag
      // clears it.
      Read(attributes, kName, _appOverride);
      _report.Applied();
      return;
    case ElementParamGroup:
      return _StartParamGroup(attributes);
    case ElementParam:
      return _StartParam(attributes);
    case ElementPresetDef:
      return _StartPresetDef(attributes);
    case ElementDisablePreset:
      return _StartDisablePreset(attributes);
    case ElementDisableParam:
    case ElementHideParam:
      return _StartParamMark(element, attributes);
    case ElementLinkDynamicParam:
      return _StartLinkDynamicParam(attributes);
    case ElementDisableParamIf:
    case ElementHideParamIf:
      return _StartParamRule(element, attributes);
    case ElementModifyParamRange:
    case ElementAddParamEnum:
      return _StartRangeChange(element, attributes);
    case ElementForceParamValue:
      return _StartForceParamValue(attributes);
    case ElementGIActive:
      _report.Applied();
      return;
    case ElementUnknown:
      _report.UnknownElement();
      return;
  }
}

// With both attributes present, both lists must match; with neither, the group applies to each
// card. StartElement calls no _Start method while skipping, so _skipping is false on entry and
// afterwards tells whether one of the tests failed.
void VisQualityParser::_StartGPUGroup(const ZULSAXAttributeViews& attributes) {
  ZULUnicodeString gpus;
  if (Read(attributes, kGPUs, gpus) && !IsInGPUList(_gpuName, gpus)) {
    _report.Skipped(VisQualityParserObserver::ReasonGPUList, kGPUs, gpus, _gpuName);
    _Skip("GPUGroup");
  }
  ZULUnicodeString vendors;
  if (Read(attributes, kGPUVendors, vendors) && !IsInGPUList(_gpuVendor, vendors)) {
    // When the GPU list has already failed, the vendor mismatch is not reported as a second
    // reason.
    if (!_skipping) {
      _report.Skipped(VisQualityParserObserver::ReasonGPUList, kGPUVendors, vendors, _gpuVendor);
    }
    _Skip("GPUGroup");
  }
  if (!_skipping) _report.Applied();
}

void VisQualityParser::_StartParamGroup(const ZULSAXAttributeViews& attributes) {
  ZULUnicodeString name;
  Read(attributes, kName, name);
  VisQualityParamList& list = _tools->GetParamList();
  // Must be asked before Add, after which the name would have a type in any case. The lookup is
  // spared when nobody reads the report.
  const bool redefined = _report.IsActive() && list.GetType(name) != 0;
  const ZULUnicodeString none;
  // The group is stored as a parameter of type group with no group of its own, so a group written
  // inside another is not recorded as its child.
  list.Add(name, none, VisQuality::ParamTypeGroup, none, none);
  _currentGroup = name;
  if (ReadBool(attributes, kExpand)) _tools->GetParamList().ExpandGroup(name, true);
  _report.Applied();
  if (redefined) _report.Redefined(kName, name);
  _report.CheckBoolean(attributes, kExpand);
}

void VisQualityParser::_StartParam(const ZULSAXAttributeViews& attributes) {
  const std::string_view typeText = ViewOf(attributes, kType);
  VisQuality::ParamType type = VisQuality::ParamTypeNone;
  VisQualityNames::Convert(typeText, type);
  // Without a usable type nothing is added, and a definition of the same name made earlier stays
  // as it was.
  if (type == VisQuality::ParamTypeNone) {
    _report.LeftAlone(VisQualityParserObserver::ReasonNoType, kType, ZULUnicodeString(typeText));
    return;
  }
  ZULUnicodeString name;
  Read(attributes, kName, name);
  ZULUnicodeString range;
  ZULUnicodeString softRange;
  Read(attributes, kRange, range);
  Read(attributes, kSoftRange, softRange);
  VisQualityParamList& list = _tools->GetParamList();
  const bool redefined = _report.IsActive() && list.GetType(name) != 0;
  // Inside the group G5, a Param P5 of type Int with Range "0-5" is added as name P5, group G5,
  // range "0-5" and an empty soft range. Outside a group the group name is empty.
  list.Add(name, _currentGroup, type, range, softRange);
  if (ReadBool(attributes, kMergeWithPresets)) {
    _tools->GetParamList().MergeRangeWithPresets(name, true);
  }
  _report.Applied();
  if (redefined) _report.Redefined(kName, name);
  // These checks come after Add and serve the report; they do not take the parameter back.
  _report.CheckRange(type, kRange, range);
  _report.CheckRange(type, kSoftRange, softRange);
  _report.CheckBoolean(attributes, kMergeWithPresets);
}

// The values are built in layers: first those of the base preset, if one is named, then the
// element's own attributes over them. With a base holding Shadows=true and Samples=4, an element
// with Samples="8" gives Shadows=true and Samples=8.
void VisQualityParser::_StartPresetDef(const ZULSAXAttributeViews& attributes) {
  const std::string_view name = ViewOf(attributes, kName);
  const std::string_view basePreset = ViewOf(attributes, kBasePreset);
  VisQualityData data;
  if (_IsForOtherRenderMode(ViewOf(attributes, kRenderMode))) return;
  const ZULString overrideName = Narrow(_appOverride);
  if (!basePreset.empty()) {
    VisQuality::PresetID base = VisQuality::PresetNone;
    VisQualityNames::Convert(basePreset, base);
    // The base is looked up under the current AppOverride and must have been defined earlier in
    // the reading; otherwise the whole element is left out, its own values included.
    if (_tools->GetPresetData(base, data, overrideName) != 0) {
      _report.LeftAlone(base == VisQuality::PresetNone
                            ? VisQualityParserObserver::ReasonNoPreset
                            : VisQualityParserObserver::ReasonUndefinedBasePreset,
                        kBasePreset, ZULUnicodeString(basePreset));
      return;
    }
  }
  ReadPresetValues(attributes, data);
  VisQuality::PresetID id = VisQuality::PresetNone;
  VisQualityNames::Convert(name, id);
  // The identifier that ModifyPreset stores under "" is written here, where the record has no
  // other holder, so that the stored copy shares these pairs instead of copying them.
  data.SetValue("", VisQuality::Convert(id));
  _tools->ModifyPreset(id, data, overrideName);
  _ReportPreset(id, name);
}

void VisQualityParser::_StartDisablePreset(const ZULSAXAttributeViews& attributes) {
  const std::string_view name = ViewOf(attributes, kName);
  VisQuality::PresetID id = VisQuality::PresetNone;
  VisQualityNames::Convert(name, id);
  // Neither the AppOverride nor a render mode plays a part here: the identifier alone is passed.
  const int removed = _tools->RemovePreset(id);
  _ReportPreset(id, name);
  // A name that is no preset was already reported by _ReportPreset, so it is not reported twice.
  if (removed != 0 && id != VisQuality::PresetNone) {
    _report.PresetNotRemoved(kName, ZULUnicodeString(name));
  }
}

void VisQualityParser::_ReportPreset(VisQuality::PresetID id, std::string_view name) {
  if (id == VisQuality::PresetNone) {
    _report.LeftAlone(VisQualityParserObserver::ReasonNoPreset, kName, ZULUnicodeString(name));
  } else {
    _report.Applied();
  }
}

void VisQualityParser::_StartParamMark(EElement element, const ZULSAXAttributeViews& attributes) {
  // For example, a DisableParam for E7 with RenderMode="Static" disables E7 in the static tools,
  // while the global-illumination tools return here and leave it enabled.
  if (_IsForOtherRenderMode(ViewOf(attributes, kRenderMode))) return;
  ZULUnicodeString name;
  Read(attributes, kName, name);
  const int result = element == ElementDisableParam ? _tools->GetParamList().Disable(name)
                                                    : _tools->GetParamList().Hide(name);
  _ReportParamResult(result, name);
}

// A result other than 0 is taken to mean that the parameter is not defined. The order in the file
// thus matters: a mark, link or range change has to follow the Param it names.
void VisQualityParser::_ReportParamResult(int result, const ZULUnicodeString& name) {
  if (result != 0) {
    _report.LeftAlone(VisQualityParserObserver::ReasonUndefinedParam, kName, name);
  } else {
    _report.Applied();
  }
}

void VisQualityParser::_StartLinkDynamicParam(const ZULSAXAttributeViews& attributes) {
  ZULUnicodeString name;
  Read(attributes, kName, name);
  ZULUnicodeString mode;
  Read(attributes, kMode, mode);
  // A mode text not in the table leaves NoLink, and that value is still passed to the list. The
  // comparison is exact, case included.
  VisQualityParamList::ELinkMode link = VisQualityParamList::NoLink;
  for (const auto& entry : VisQualityElementTable::kLinkModes) {
    if (mode.View() == entry.name) {
      link = entry.link;
      break;
    }
  }
  _ReportParamResult(_tools->GetParamList().LinkDynamicToStaticParam(name, link), name);
}

void VisQualityParser::_StartParamRule(EElement element, const ZULSAXAttributeViews& attributes) {
  ZULUnicodeString key;
  ZULUnicodeString condition;
  Read(attributes, kKey, key);
  Read(attributes, kCondition, condition);
  VisQualityUI::EModifier modifier =
      element == ElementDisableParamIf ? VisQualityUI::ModifierDisable : VisQualityUI::ModifierHide;
  // No result is looked at, so the rule counts as applied whatever the key names.
  _tools->AddParamConditions(key, condition, modifier);
  _report.Applied();
}

void VisQualityParser::_StartRangeChange(EElement element, const ZULSAXAttributeViews& attributes) {
  ZULUnicodeString name;
  ZULUnicodeString range;
  Read(attributes, kName, name);
  Read(attributes, kRange, range);
  VisQualityParamList& list = _tools->GetParamList();
  // The last argument tells the two elements apart: true for ModifyParamRange, false for
  // AddParamEnum.
  const int result = list.ModifyRange(name, range, element == ElementModifyParamRange);
  _ReportParamResult(result, name);
  // The type is needed to judge the range, and it is looked up only after a successful change and
  // for an active report.
  if (result == 0 && _report.IsActive()) _report.CheckRange(list.GetType(name), kRange, range);
}

void VisQualityParser::_StartForceParamValue(const ZULSAXAttributeViews& attributes) {
  if (_IsForOtherRenderMode(ViewOf(attributes, kRenderMode))) return;
  ZULUnicodeString name;
  ZULUnicodeString value;
  Read(attributes, kName, name);
  Read(attributes, kValue, value);
  // The value is passed as written, without the change of decimal separator that preset values
  // get. Outside an AppOverride the override name is empty.
  _tools->SetForcedParamValue(name, value, _appOverride);
  _report.Applied();
}

// Adds to data without clearing it, which lets the values of a base preset survive. Every
// attribute becomes a value, so Name, BasePreset and the conditions are stored beside the
// parameters.
void VisQualityParser::ReadPresetValues(const ZULSAXAttributeViews& attributes,
                                        VisQualityData& data) {
  // Asked at each preset: a host may change its numeric locale between two readings.
  const ZULUnicodeString decimalSeparator = ZULSysGetLocalDecimalChar();
  const bool separatorIsPoint = decimalSeparator.View() == ".";
  const unsigned int count = attributes.GetLength();
  for (unsigned int i = 0; i < count; ++i) {
    ZULUnicodeString value(attributes.ValueView(i));
    // Where the locale's separator is a comma, "0.5" is stored as "0,5". The replacement looks at
    // no type, so a point in a text value is changed as well.
    if (!separatorIsPoint && value.View().find('.') != std::string_view::npos) {
      value.ReplaceAll(".", decimalSeparator);
    }
    data.SetValue(ZULUnicodeString(attributes.NameView(i)), std::move(value));
  }
}

// The list is lower-cased but the identity is not, so the identity must already be in lower case:
// "nvidia" is found in "NVIDIA,AMD". The special name ALL_GPUs is looked for in the identity, not
// in the list.
bool VisQualityParser::IsInGPUList(ZULUnicodeString identity, ZULUnicodeString list) {
  if (identity == "ALL_GPUs") return true;
  list.Strip();
  list.ToLower();
  ZULListValZULUnicodeString entries;
  VisQualityServices::ComputeListFromString(entries, list, ',');
  return entries.Locate(identity) != 0;
}

// A process without a main recorder counts as not recording.
bool VisQualityParser::_IsRecording() {
  const ZULRecord* recorder = ZULRecord::GetMain();
  return recorder && (recorder->IsReplay() || recorder->IsCapture());
}

// All conditions must hold, and the first that fails ends the test and is reported by the code
// that found it. An element without condition attributes passes at once.
bool VisQualityParser::CheckConditions(const ZULSAXAttributeViews& attributes) {
  // Read once per process, at the first call; changing the variable later has no effect.
  static const bool noSupportedAlgo = ZULGetEnv("VIS_VQM_NOSUPPORTEDALGO") != nullptr;
  if (!CarriesCondition(attributes)) return true;
  ZULUnicodeString envVar;
  if (Read(attributes, kEnvVar, envVar) && !CheckEnvVar(envVar)) {
    _report.Skipped(VisQualityParserObserver::ReasonEnvVar, kEnvVar, envVar);
    return false;
  }
  const bool recording = _IsRecording();
  if (noSupportedAlgo) {
    // In this mode any entry is enough to refuse the element, even a negated one such as "!X",
    // since the entries are counted and not evaluated.
    if (_NamesAny(attributes, kMandatoryAlgo) || _NamesAny(attributes, kMandatoryFeature)) {
      return false;
    }
  } else if (_gpuName != "testgpu" && !recording) {
    if (!_AllHold(attributes, kMandatoryFeature, &IsFeatureSupported)) return false;
    if (!_AllHold(attributes, kMandatoryAlgo, &IsAlgoSupported)) return false;
  }
  const int version = ZULVisBaseEnv::GetVisualQualityManagerVersion();
  return _VersionHolds(attributes, kUVTMinVersion, version, true) &&
         _VersionHolds(attributes, kUVTMaxVersion, version, false);
}

bool VisQualityParser::_NamesAny(const ZULSAXAttributeViews& attributes,
                                 const ZULUnicodeString& name) {
  ZULUnicodeString text;
  if (!Read(attributes, name, text)) return false;
  ZULListValZULUnicodeString entries;
  VisQualityServices::ComputeListFromString(entries, text, ';');
  if (entries.Size() == 0) return false;
  _report.Skipped(VisQualityParserObserver::ReasonNoSupportedAlgo, name, text);
  return true;
}

// An absent attribute holds. Otherwise each entry must hold: "A;!B" asks for A to be supported and
// B not to be.
bool VisQualityParser::_AllHold(const ZULSAXAttributeViews& attributes,
                                const ZULUnicodeString& name, bool (*isSupported)(const char*)) {
  ZULUnicodeString text;
  if (!Read(attributes, name, text)) return true;
  ZULListValZULUnicodeString entries;
  VisQualityServices::ComputeListFromString(entries, text, ';');
  for (const ZULUnicodeString& entry : entries) {
    // Empty entries, as in "A;;B", ask for nothing.
    if (entry.IsEmpty()) continue;
    const bool negated = entry.StartsWith("!");
    const ZULUnicodeString feature = negated ? entry.SubString(1) : entry;
    // An entry fails when support equals negation: A unsupported gives false == false, and !B with
    // B supported gives true == true.
    if (isSupported(feature.CastToCharPtr()) == negated) {
      _report.Skipped(VisQualityParserObserver::ReasonSupport, name, entry);
      return false;
    }
  }
  return true;
}

// Both bounds are inclusive: a minimum of 4 with a maximum of 6 admits 4, 5 and 6. A bound that is
// absent or cannot be read as a number restricts nothing.
bool VisQualityParser::_VersionHolds(const ZULSAXAttributeViews& attributes,
                                     const ZULUnicodeString& name, int version, bool isMinimum) {
  ZULUnicodeString text;
  if (!Read(attributes, name, text)) return true;
  int bound = -1;
  if (!text.ConvertToNum(&bound, "%d")) return true;
  if (isMinimum ? version >= bound : version <= bound) return true;
  _report.SkippedForVersion(name, text, version);
  return false;
}

// Understands four forms: NAME (is set), !NAME (is not set), NAME=value and NAME!=value. An empty
// text holds, while a lone "!" does not.
bool VisQualityParser::CheckEnvVar(ZULUnicodeString text) {
  if (text.IsEmpty()) return true;
  text.Strip();
  const std::string t = text.ToStdString();
  if (!t.empty() && t[0] == '!') {
    return t.size() > 1 && ZULGetEnv(t.c_str() + 1) == nullptr;
  }
  // The first operator splits the text, so a value may itself contain "=": "A=b=c" compares A with
  // "b=c". In "MODE!=fast" the "!" is at index 4, the name is the 4 characters before it and the
  // value starts at index 6.
  for (std::size_t i = 0; i < t.size();) {
    if (t[i] == '=') return _IsEnvSetTo(t.substr(0, i), t.substr(i + 1));
    if (t[i] != '!') {
      ++i;
    } else if (i + 1 < t.size() && t[i + 1] == '=') {
      // A variable that is not set differs from every value, so NAME!=value holds for it.
      return !_IsEnvSetTo(t.substr(0, i), t.substr(i + 2));
    } else {
      // The character after this "!" is known not to be "=", so both can be passed over. The index
      // may then go beyond the end, which the loop's "<" allows for.
      i += 2;
    }
  }
  // No operator was found, so the whole text is the name of the variable.
  return ZULGetEnv(t.c_str()) != nullptr;
}

bool VisQualityParser::_IsEnvSetTo(const ZULUnicodeString& name, const ZULUnicodeString& value) {
  const char* actual = ZULGetEnv(name.CastToCharPtr());
  // An unset variable equals nothing, not even an empty value: "A=" holds only when A is set and
  // empty.
  return actual && value == actual;
}
