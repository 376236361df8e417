#include "VisQualityToolsImpl.h"

#include <utility>

#include "VisQualityRepository.h"
#include "VisQualityServices.h"

ZUL_IMPLEMENT_CLASS(VisQualityToolsImpl, VisQualityTools)

VisQualityToolsImpl::VisQualityToolsImpl(ZULString name, VisQuality::RenderMode mode)
    : VisQualityTools(std::move(name), mode) {}

VisQualityToolsImpl::~VisQualityToolsImpl() = default;

int VisQualityToolsImpl::GetPresetData(VisQuality::PresetID id, VisQualityData& data,
                                       const ZULString& overrideName) const {
  if (id == VisQuality::PresetCustom) {
    if (VisQualityRepository::IsCustomPresetSet(GetRenderMode())) {
      VisQualityRepository::GetCustomPresetData(GetRenderMode(), data, VisQuality::PresetCustom);
      return 0;
    }
    id = _CustomPresetFallback();
  }
  return _presetList.GetData(id, data, overrideName);
}

bool VisQualityToolsImpl::IsPresetDefined(VisQuality::PresetID id) {
  if (id == VisQuality::PresetCustom) {
    if (VisQualityRepository::IsCustomPresetSet(GetRenderMode())) return true;
    id = _CustomPresetFallback();
  }
  return _presetList.IsDefined(id);
}

int VisQualityToolsImpl::GetDynamicLinkType(const ZULUnicodeString& name) const {
  switch (_paramList.GetDynamicLinkedToStaticMode(name)) {
    case VisQualityParamList::LinkDisable:
    case VisQualityParamList::LinkHideAndStretch:
      return 1;
    case VisQualityParamList::LinkDisableIfNotActivated:
    case VisQualityParamList::LinkHideIfNotActivated:
      return 2;
    default:
      return 0;
  }
}

void VisQualityToolsImpl::ApplyOverrides(VisQualityData& data, ZULString overrideName) const {
  for (const ZULUnicodeString& name : _paramList.GetList("")) CheckParamValue(data, name);
  _ApplyStoreOverrides(data);
  _ApplyForcedValues(data, "");
  if (!overrideName.IsEmpty()) _ApplyForcedValues(data, overrideName);
}

const ZULUnicodeString& VisQualityToolsImpl::GetForcedParamValue(
    const ZULUnicodeString& name, const ZULString& overrideName) const {
  static const ZULUnicodeString empty;
  auto forced = _forcedValues.find(overrideName);
  if (forced == _forcedValues.end()) return empty;
  auto value = forced->second.find(name);
  return value == forced->second.end() ? empty : value->second;
}

VisQualityParamConditionList* VisQualityToolsImpl::GetParamConditions(
    const ZULUnicodeString& name) {
  auto found = _paramConditions.find(name);
  return found == _paramConditions.end() ? nullptr : &found->second;
}

void VisQualityToolsImpl::UpdateCustomPreset(VisQuality::PresetID, VisQuality::RenderMode) {}

const ZULListValZULUnicodeString& VisQualityToolsImpl::GetGroupParams(
    const ZULUnicodeString& group) const {
  return _paramList.GetList(group);
}

const ZULUnicodeString& VisQualityToolsImpl::GetParamGroup(const ZULUnicodeString& name) const {
  return _paramList.GetGroup(name);
}

VisQualityParamList& VisQualityToolsImpl::GetParamList() { return _paramList; }

bool VisQualityToolsImpl::ApplyParamConditions(VisQualityData& data, const ZULUnicodeString& name) {
  const VisQualityParamConditionList* conditions = GetParamConditions(name);
  const bool active = !(conditions && conditions->Validate(data));
  if (_paramList.GetType(name) == VisQuality::ParamTypeNone) {
    ZULUnicodeString current;
    data.GetValue(name, current);
    ZULUnicodeString disabled;
    VisQualityData::GetDisabledValue(name, disabled);
    data.SetValue(name, disabled);
    return !(active && current != disabled);
  }
  if (!active) return true;
  return !CheckParamValue(data, name);
}

void VisQualityToolsImpl::AddParamConditions(const ZULUnicodeString& names,
                                             const ZULUnicodeString& condition,
                                             const VisQualityUI::EModifier& modifier) {
  ZULListValZULUnicodeString pieces;
  VisQualityServices::ComputeListFromString(pieces, names, ';');
  for (const ZULUnicodeString& name : pieces) {
    _paramConditions[name].AddConditions(condition, modifier);
  }
}

void VisQualityToolsImpl::SetForcedParamValue(const ZULUnicodeString& name,
                                              const ZULUnicodeString& value,
                                              const ZULUnicodeString& overrideName) {
  _forcedValues[ZULString(overrideName.CastToCharPtr())][name] = value;
}

void VisQualityToolsImpl::ApplyQuality(ZULVizViewer*, VisQuality::PresetID, const VisQualityData&) {
}

int VisQualityToolsImpl::ModifyPreset(VisQuality::PresetID id, const VisQualityData& data,
                                      const ZULString& overrideName) {
  VisQualityData stored(data);
  stored.SetValue("", VisQuality::Convert(id));
  return _presetList.Modify(id, stored, overrideName);
}

int VisQualityToolsImpl::RemovePreset(VisQuality::PresetID id) {
  if (id == VisQuality::PresetSettings || id == VisQuality::PresetCustom) return 1;
  return _presetList.Remove(id);
}

void VisQualityToolsImpl::Initialize() {}

bool VisQualityToolsImpl::IsParamDisabled(const ZULUnicodeString& name) const {
  return _paramList.IsDisabled(name);
}

bool VisQualityToolsImpl::CheckParamValue(VisQualityData& data,
                                          const ZULUnicodeString& name) const {
  ZULUnicodeString value;
  if (data.GetValue(name, value) != 0) return false;
  switch (_paramList.GetType(name)) {
    case VisQuality::ParamTypeBool:
      return _CheckBool(data, name, value);
    case VisQuality::ParamTypeInt:
      return _CheckInt(data, name, value);
    case VisQuality::ParamTypeReal:
      return _CheckReal(data, name, value);
    case VisQuality::ParamTypeEnum:
      return _CheckEnum(data, name, value);
    default:
      return false;
  }
}

void VisQualityToolsImpl::SynchronizeWithSettings() {}

void VisQualityToolsImpl::UpdateStoredPresets() {}

void VisQualityToolsImpl::EnsurePreset(VisQuality::PresetID, VisQuality::PresetID) {}

void VisQualityToolsImpl::LoadCustomPreset() {}

void VisQualityToolsImpl::LoadDefinitionFile(const char*) {}

VisQuality::PresetID VisQualityToolsImpl::_CustomPresetFallback() const {
  return VisQuality::IsGIRenderMode(GetRenderMode()) ? VisQuality::PresetCustom
                                                     : VisQuality::PresetSettings;
}

bool VisQualityToolsImpl::_CheckBool(VisQualityData& data, const ZULUnicodeString& name,
                                     ZULUnicodeString v) {
  v.ToLower();
  if (v == "true" || v == "false") return false;
  data.SetValue(name, "false");
  return true;
}

bool VisQualityToolsImpl::_CheckInt(VisQualityData& data, const ZULUnicodeString& name,
                                    const ZULUnicodeString& v) const {
  int min = 0;
  int max = 0;
  _paramList.GetRange(name, min, max);
  int number = 0;
  v.ConvertToNum(&number, "%d");
  if (min <= number && number <= max) return false;
  if (number < min) number = min;
  if (number > max) number = max;
  ZULUnicodeString corrected;
  corrected.BuildFromNum(number, "%d");
  data.SetValue(name, corrected);
  return true;
}

bool VisQualityToolsImpl::_CheckReal(VisQualityData& data, const ZULUnicodeString& name,
                                     const ZULUnicodeString& v) const {
  double min = 0.0;
  double max = 0.0;
  _paramList.GetRange(name, min, max);
  double number = 0.0;
  v.ConvertToNum(&number, "%le");
  if (!(number < min) && !(number > max)) return false;
  if (number < min) number = min;
  if (number > max) number = max;
  ZULUnicodeString corrected;
  corrected.BuildFromNum(number, "%g");
  data.SetValue(name, corrected);
  return true;
}

bool VisQualityToolsImpl::_CheckEnum(VisQualityData& data, const ZULUnicodeString& name,
                                     const ZULUnicodeString& v) const {
  const ZULListValZULUnicodeString& accepted = _paramList.GetEnumValues(name);
  if (accepted.Size() == 0 || accepted.Locate(v, 1) != 0) return false;
  data.SetValue(name, accepted[1]);
  return true;
}

void VisQualityToolsImpl::_ApplyStoreOverrides(VisQualityData& data) const {
  const ZULListValZULUnicodeString names =
      VisQualityRepository::GetOverrideParameters(GetRenderMode());
  VisQualityData overrides;
  VisQualityRepository::GetOverrideData(GetRenderMode(), overrides);
  for (const ZULUnicodeString& name : names) {
    ZULUnicodeString value;
    if (overrides.GetValue(name, value) == 0) data.SetValue(name, value);
  }
}

void VisQualityToolsImpl::_ApplyForcedValues(VisQualityData& data,
                                             const ZULString& overrideName) const {
  auto forced = _forcedValues.find(overrideName);
  if (forced == _forcedValues.end()) return;
  for (const auto& [name, value] : forced->second) data.SetValue(name, value);
}
