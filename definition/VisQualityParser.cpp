#include "VisQualityParser.h"

#include <string>

#include "VisQuality.h"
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

const struct {
  const char* name;
  VisQualityParser::EElement element;
} kElements[] = {
    {"GPUGroup", VisQualityParser::ElementGPUGroup},
    {"AppOverride", VisQualityParser::ElementAppOverride},
    {"ParamGroup", VisQualityParser::ElementParamGroup},
    {"Param", VisQualityParser::ElementParam},
    {"PresetDef", VisQualityParser::ElementPresetDef},
    {"DisablePreset", VisQualityParser::ElementDisablePreset},
    {"DisableParam", VisQualityParser::ElementDisableParam},
    {"HideParam", VisQualityParser::ElementHideParam},
    {"LinkDynamicParam", VisQualityParser::ElementLinkDynamicParam},
    {"DisableParamIf", VisQualityParser::ElementDisableParamIf},
    {"HideParamIf", VisQualityParser::ElementHideParamIf},
    {"ModifyParamRange", VisQualityParser::ElementModifyParamRange},
    {"AddParamEnum", VisQualityParser::ElementAddParamEnum},
    {"GIActive", VisQualityParser::ElementGIActive},
    {"ForceParamValue", VisQualityParser::ElementForceParamValue},
};

const struct {
  const char* mode;
  VisQualityParamList::ELinkMode link;
} kLinkModes[] = {
    {"Disable", VisQualityParamList::LinkDisable},
    {"DisableIfNotActivated", VisQualityParamList::LinkDisableIfNotActivated},
    {"HideAndStretch", VisQualityParamList::LinkHideAndStretch},
    {"HideIfNotActivated", VisQualityParamList::LinkHideIfNotActivated},
};

const struct {
  unsigned int id;
  const char* word;
} kVendorWords[] = {
    {VendorAMD, "amd"},     {VendorNVIDIA, "nvidia"},    {VendorIntel, "intel"},
    {VendorMali, "mali"},   {VendorQualcomm, "qualcom"}, {VendorImgTec, "imgtech"},
    {VendorApple, "apple"}, {VendorAmazon, "amazon"},    {VendorMesa, "mesa"},
};

// Removed from device names, in this order, first occurrence only, with case.
const char* const kNameNoise[] = {
    "Nvidia", "NVIDIA", "ATI",   "AMD",   "Intel(R)", " 4GB",  " 6GB",  " 8GB",  " 11GB",  " 12GB",
    " 16GB",  " 18GB",  " 20GB", " 24GB", " 32GB",    " 48GB", " 64GB", " 96GB", " 128GB",
};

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
bool Read(const ZULISAXAttributes_var& attributes, const ZULUnicodeString& name,
          ZULUnicodeString& value) {
  return attributes->GetValue(name, value) >= 0;
}

// Reads a boolean attribute: its text lower-cased equals "true"; false when absent.
bool ReadBool(const ZULISAXAttributes_var& attributes, const ZULUnicodeString& name) {
  ZULUnicodeString text("false");
  Read(attributes, name, text);
  text.ToLower();
  return text == "true";
}

ZULString Narrow(const ZULUnicodeString& text) { return ZULString(text.ToStdString()); }

}  // namespace

VisQualityParser::EElement VisQualityParser::FindElement(const ZULUnicodeString& localName) {
  for (const auto& entry : kElements) {
    if (localName.ToStdString() == entry.name) return entry.element;
  }
  return ElementUnknown;
}

bool VisQualityParser::IsSection(EElement element) {
  return element == ElementGPUGroup || element == ElementAppOverride ||
         element == ElementParamGroup || element == ElementPresetDef;
}

VisQualityParser::VisQualityParser(VisQualityToolsImpl* tools) : _tools(tools) {
  static const bool harness = _IsRecording() || ZULGetEnv("UVT_LOG_NAME") != nullptr;
  static const std::optional<ZULUnicodeString> nameOverride = _GetEnv("VisQualityGPUName");
  static const std::optional<ZULUnicodeString> vendorOverride = _GetEnv("VisQualityGPUVendor");

  ZULUnicodeString deviceName("UVT_GPU");
  if (nameOverride) {
    deviceName = *nameOverride;
  } else if (!harness) {
    char buffer[512] = "";
    ZULGetGraphicCardName(buffer, sizeof buffer);
    deviceName = buffer;
  }
  _gpuName = _NormaliseGPUName(deviceName);

  if (vendorOverride) {
    _gpuVendor = *vendorOverride;
  } else {
    _gpuVendor = harness ? ZULUnicodeString("uvt") : _GetVendorWord();
  }
}

VisQualityParser::~VisQualityParser() { _tools = nullptr; }

long VisQualityParser::StartElement(const ZULUnicodeString& uri, const ZULUnicodeString& localName,
                                    const ZULUnicodeString& qName,
                                    const ZULISAXAttributes_var& attributes) {
  if (_tools && !_skipping) {
    EElement element = FindElement(localName);
    if (!CheckConditions(attributes)) {
      if (IsSection(element)) _Skip(localName);
    } else {
      _Apply(element, attributes);
    }
  }
  return ZULSAXDefaultHandler::StartElement(uri, localName, qName, attributes);
}

long VisQualityParser::EndElement(const ZULUnicodeString& uri, const ZULUnicodeString& localName,
                                  const ZULUnicodeString& qName) {
  if (_skipping && localName == _skippedElement) {
    _skipping = false;
    _skippedElement = ZULUnicodeString();
  }
  EElement element = FindElement(localName);
  if (element == ElementAppOverride) {
    _appOverride = ZULUnicodeString();
  } else if (element == ElementParamGroup) {
    _currentGroup = ZULUnicodeString();
  }
  return ZULSAXDefaultHandler::EndElement(uri, localName, qName);
}

void VisQualityParser::_Skip(const ZULUnicodeString& localName) {
  _skipping = true;
  _skippedElement = localName;
}

bool VisQualityParser::_IsForOtherRenderMode(const ZULUnicodeString& renderMode) const {
  VisQuality::RenderMode mode = VisQuality::RenderModeNone;
  VisQuality::Convert(renderMode, mode);
  return mode != VisQuality::RenderModeNone && mode != _tools->GetRenderMode();
}

void VisQualityParser::_Apply(EElement element, const ZULISAXAttributes_var& attributes) {
  switch (element) {
    case ElementGPUGroup:
      return _StartGPUGroup(attributes);
    case ElementAppOverride:
      Read(attributes, kName, _appOverride);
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
    case ElementUnknown:
      return;
  }
}

void VisQualityParser::_StartGPUGroup(const ZULISAXAttributes_var& attributes) {
  ZULUnicodeString gpus;
  if (Read(attributes, kGPUs, gpus) && !IsInGPUList(_gpuName, gpus)) _Skip("GPUGroup");
  ZULUnicodeString vendors;
  if (Read(attributes, kGPUVendors, vendors) && !IsInGPUList(_gpuVendor, vendors)) {
    _Skip("GPUGroup");
  }
}

void VisQualityParser::_StartParamGroup(const ZULISAXAttributes_var& attributes) {
  ZULUnicodeString name;
  if (!Read(attributes, kName, name)) return;
  _tools->GetParamList().Add(name, "", VisQuality::ParamTypeGroup, "", "");
  _currentGroup = name;
  if (ReadBool(attributes, kExpand)) _tools->GetParamList().ExpandGroup(name, true);
}

void VisQualityParser::_StartParam(const ZULISAXAttributes_var& attributes) {
  ZULUnicodeString name;
  ZULUnicodeString typeText;
  if (!Read(attributes, kName, name) || !Read(attributes, kType, typeText)) return;
  VisQuality::ParamType type = VisQuality::ParamTypeNone;
  VisQuality::Convert(typeText, type);
  if (type == VisQuality::ParamTypeNone) return;
  ZULUnicodeString range;
  ZULUnicodeString softRange;
  Read(attributes, kRange, range);
  Read(attributes, kSoftRange, softRange);
  _tools->GetParamList().Add(name, _currentGroup, type, range, softRange);
  if (ReadBool(attributes, kMergeWithPresets)) {
    _tools->GetParamList().MergeRangeWithPresets(name, true);
  }
}

void VisQualityParser::_StartPresetDef(const ZULISAXAttributes_var& attributes) {
  ZULUnicodeString name;
  if (!Read(attributes, kName, name)) return;
  ZULUnicodeString renderMode;
  ZULUnicodeString basePreset;
  Read(attributes, kRenderMode, renderMode);
  Read(attributes, kBasePreset, basePreset);
  VisQualityData data;
  if (_IsForOtherRenderMode(renderMode)) return;
  if (!basePreset.IsEmpty()) {
    VisQuality::PresetID base = VisQuality::PresetNone;
    VisQuality::Convert(basePreset, base);
    if (_tools->GetPresetData(base, data, Narrow(_appOverride)) != 0) return;
  }
  ReadPresetValues(attributes, data);
  VisQuality::PresetID id = VisQuality::PresetNone;
  VisQuality::Convert(name, id);
  _tools->ModifyPreset(id, data, Narrow(_appOverride));
}

void VisQualityParser::_StartDisablePreset(const ZULISAXAttributes_var& attributes) {
  ZULUnicodeString name;
  if (!Read(attributes, kName, name)) return;
  VisQuality::PresetID id = VisQuality::PresetNone;
  VisQuality::Convert(name, id);
  _tools->RemovePreset(id);
}

void VisQualityParser::_StartParamMark(EElement element, const ZULISAXAttributes_var& attributes) {
  ZULUnicodeString name;
  if (!Read(attributes, kName, name)) return;
  ZULUnicodeString renderMode;
  Read(attributes, kRenderMode, renderMode);
  if (_IsForOtherRenderMode(renderMode)) return;
  if (element == ElementDisableParam) {
    _tools->GetParamList().Disable(name);
  } else {
    _tools->GetParamList().Hide(name);
  }
}

void VisQualityParser::_StartLinkDynamicParam(const ZULISAXAttributes_var& attributes) {
  ZULUnicodeString name;
  if (!Read(attributes, kName, name)) return;
  ZULUnicodeString mode;
  Read(attributes, kMode, mode);
  VisQualityParamList::ELinkMode link = VisQualityParamList::NoLink;
  for (const auto& entry : kLinkModes) {
    if (mode.ToStdString() == entry.mode) {
      link = entry.link;
      break;
    }
  }
  _tools->GetParamList().LinkDynamicToStaticParam(name, link);
}

void VisQualityParser::_StartParamRule(EElement element, const ZULISAXAttributes_var& attributes) {
  ZULUnicodeString key;
  ZULUnicodeString condition;
  if (!Read(attributes, kKey, key) || !Read(attributes, kCondition, condition)) return;
  VisQualityUI::EModifier modifier =
      element == ElementDisableParamIf ? VisQualityUI::ModifierDisable : VisQualityUI::ModifierHide;
  _tools->AddParamConditions(key, condition, modifier);
}

void VisQualityParser::_StartRangeChange(EElement element,
                                         const ZULISAXAttributes_var& attributes) {
  ZULUnicodeString name;
  ZULUnicodeString range;
  if (!Read(attributes, kName, name) || !Read(attributes, kRange, range)) return;
  _tools->GetParamList().ModifyRange(name, range, element == ElementModifyParamRange);
}

void VisQualityParser::_StartForceParamValue(const ZULISAXAttributes_var& attributes) {
  ZULUnicodeString name;
  ZULUnicodeString value;
  if (!Read(attributes, kName, name) || !Read(attributes, kValue, value)) return;
  ZULUnicodeString renderMode;
  Read(attributes, kRenderMode, renderMode);
  if (_IsForOtherRenderMode(renderMode)) return;
  _tools->SetForcedParamValue(name, value, _appOverride);
}

void VisQualityParser::ReadPresetValues(const ZULISAXAttributes_var& attributes,
                                        VisQualityData& data) {
  // Asked once, at the first call of the process; asked again at each call only while the host
  // has no answer. The shared text is never written after its creation, so readings on several
  // threads do not race on it.
  static const ZULUnicodeString fixedSeparator = ZULSysGetLocalDecimalChar();
  const ZULUnicodeString decimalSeparator =
      fixedSeparator.IsEmpty() ? ZULSysGetLocalDecimalChar() : fixedSeparator;
  const unsigned int count = attributes->GetLength();
  for (unsigned int i = 0; i < count; ++i) {
    ZULUnicodeString name;
    ZULUnicodeString value;
    if (attributes->GetNameAt(i, name) < 0 || attributes->GetValueAt(i, value) < 0) continue;
    value.ReplaceAll(".", decimalSeparator);
    data.SetValue(name, value);
  }
}

bool VisQualityParser::IsInGPUList(ZULUnicodeString identity, ZULUnicodeString list) {
  if (identity == "ALL_GPUs") return true;
  list.Strip();
  list.ToLower();
  ZULListValZULUnicodeString entries;
  VisQualityServices::ComputeListFromString(entries, list, ',');
  return entries.Locate(identity) != 0;
}

ZULUnicodeString VisQualityParser::_NormaliseGPUName(ZULUnicodeString name) {
  if (name.IsEmpty()) name = "Unknown";
  if ((name.Contains("LLVM") && name.Contains("SWR")) || name.Contains("GALLIUM") ||
      name.Contains("LLVMPIPE")) {
    name = "Mesa";
  }
  for (const char* noise : kNameNoise) name.RemoveFirst(noise);
  if (name.Contains("Radeon")) name.RemoveFirst("Graphics");
  int open = name.Search("(");
  int close = name.Search(")");
  if (open >= 0 && close > open) name.Remove(open, close - open + 1);
  name.ToLower();
  name.Strip();
  return name;
}

ZULUnicodeString VisQualityParser::_GetVendorWord() {
  EVendorID id = VendorUnknown;
  ZULGetGraphicCardVendorID(id);
  for (const auto& entry : kVendorWords) {
    if (entry.id == id) return entry.word;
  }
  return ZULUnicodeString();
}

std::optional<ZULUnicodeString> VisQualityParser::_GetEnv(const char* name) {
  const char* value = ZULGetEnv(name);
  if (!value) return std::nullopt;
  return ZULUnicodeString(value);
}

bool VisQualityParser::_IsRecording() {
  const ZULRecord* recorder = ZULRecord::GetMain();
  return recorder && (recorder->IsReplay() || recorder->IsCapture());
}

bool VisQualityParser::CheckConditions(const ZULISAXAttributes_var& attributes) {
  static const bool noSupportedAlgo = ZULGetEnv("VIS_VQM_NOSUPPORTEDALGO") != nullptr;
  ZULUnicodeString envVar;
  if (Read(attributes, kEnvVar, envVar) && !CheckEnvVar(envVar)) return false;
  const bool recording = _IsRecording();
  if (noSupportedAlgo) {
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

bool VisQualityParser::_NamesAny(const ZULISAXAttributes_var& attributes,
                                 const ZULUnicodeString& name) {
  ZULUnicodeString text;
  if (!Read(attributes, name, text)) return false;
  ZULListValZULUnicodeString entries;
  VisQualityServices::ComputeListFromString(entries, text, ';');
  return entries.Size() > 0;
}

bool VisQualityParser::_AllHold(const ZULISAXAttributes_var& attributes,
                                const ZULUnicodeString& name, bool (*isSupported)(const char*)) {
  ZULUnicodeString text;
  if (!Read(attributes, name, text)) return true;
  ZULListValZULUnicodeString entries;
  VisQualityServices::ComputeListFromString(entries, text, ';');
  for (ZULUnicodeString entry : entries) {
    if (entry.IsEmpty()) continue;
    const bool negated = entry.StartsWith("!");
    if (negated) entry = entry.SubString(1);
    if (isSupported(entry.CastToCharPtr()) == negated) return false;
  }
  return true;
}

bool VisQualityParser::_VersionHolds(const ZULISAXAttributes_var& attributes,
                                     const ZULUnicodeString& name, int version, bool isMinimum) {
  ZULUnicodeString text;
  if (!Read(attributes, name, text)) return true;
  int bound = -1;
  if (!text.ConvertToNum(&bound, "%d")) return true;
  return isMinimum ? version >= bound : version <= bound;
}

bool VisQualityParser::CheckEnvVar(ZULUnicodeString text) {
  if (text.IsEmpty()) return true;
  text.Strip();
  const std::string& t = text.ToStdString();
  if (!t.empty() && t[0] == '!') {
    return t.size() > 1 && ZULGetEnv(t.c_str() + 1) == nullptr;
  }
  for (std::size_t i = 0; i < t.size();) {
    if (t[i] == '=') return _IsEnvSetTo(t.substr(0, i), t.substr(i + 1));
    if (t[i] != '!') {
      ++i;
    } else if (i + 1 < t.size() && t[i + 1] == '=') {
      return !_IsEnvSetTo(t.substr(0, i), t.substr(i + 2));
    } else {
      i += 2;
    }
  }
  return ZULGetEnv(t.c_str()) != nullptr;
}

bool VisQualityParser::_IsEnvSetTo(const ZULUnicodeString& name, const ZULUnicodeString& value) {
  const char* actual = ZULGetEnv(name.CastToCharPtr());
  return actual && value == actual;
}
