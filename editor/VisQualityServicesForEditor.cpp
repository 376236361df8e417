#include "VisQualityServicesForEditor.h"

#include "VisQualityData.h"
#include "VisQualityRepository.h"
#include "VisQualityTools.h"
#include "VisQualityToolsImpl.h"

VisQualityServicesForEditor& VisQualityServicesForEditor::operator=(
    const VisQualityServicesForEditor&) {
  return *this;
}

const VisQualityParamList& VisQualityServicesForEditor::_GetParamList(VisQuality::RenderMode mode) {
  auto* tools = dynamic_cast<VisQualityToolsImpl*>(VisQualityTools::GetTools(mode));
  if (tools != nullptr) return tools->GetParamList();
  static const VisQualityParamList empty;
  return empty;
}

const ZULListValZULUnicodeString& VisQualityServicesForEditor::GetParamList(
    VisQuality::RenderMode mode) {
  return _GetParamList(mode).GetList("");
}

const ZULListValZULUnicodeString& VisQualityServicesForEditor::GetParamEnumValues(
    const ZULUnicodeString& name, VisQuality::RenderMode mode) {
  return _GetParamList(mode).GetEnumValues(name);
}

void VisQualityServicesForEditor::GetParamRange(const ZULUnicodeString& name,
                                                VisQuality::RenderMode mode, int& min, int& max) {
  _GetParamList(mode).GetRange(name, min, max);
}

void VisQualityServicesForEditor::GetParamRange(const ZULUnicodeString& name,
                                                VisQuality::RenderMode mode, double& min,
                                                double& max) {
  _GetParamList(mode).GetRange(name, min, max);
}

void VisQualityServicesForEditor::GetParamSoftRange(const ZULUnicodeString& name,
                                                    VisQuality::RenderMode mode, int& min,
                                                    int& max) {
  _GetParamList(mode).GetSoftRange(name, min, max);
}

void VisQualityServicesForEditor::GetParamSoftRange(const ZULUnicodeString& name,
                                                    VisQuality::RenderMode mode, double& min,
                                                    double& max) {
  _GetParamList(mode).GetSoftRange(name, min, max);
}

const ZULUnicodeString& VisQualityServicesForEditor::GetParamRangeShortHelp(
    const ZULUnicodeString& name, VisQuality::RenderMode mode) {
  return _GetParamList(mode).GetRangeShortHelp(name);
}

VisQuality::ParamType VisQualityServicesForEditor::GetParamType(const ZULUnicodeString& name,
                                                                VisQuality::RenderMode mode) {
  return _GetParamList(mode).GetType(name);
}

VisQualityParamList::ELinkMode VisQualityServicesForEditor::GetDynamicLinkedToStaticMode(
    const ZULUnicodeString& name, VisQuality::RenderMode mode) {
  return _GetParamList(mode).GetDynamicLinkedToStaticMode(name);
}

bool VisQualityServicesForEditor::IsGroupExpanded(const ZULUnicodeString& name,
                                                  VisQuality::RenderMode mode) {
  return _GetParamList(mode).IsGroupExpanded(name);
}

bool VisQualityServicesForEditor::IsParamHidden(const ZULUnicodeString& name,
                                                VisQuality::RenderMode mode) {
  return _GetParamList(mode).IsHidden(name);
}

bool VisQualityServicesForEditor::IsParamRangeMergedWithPreset(const ZULUnicodeString& name,
                                                               VisQuality::RenderMode mode) {
  return _GetParamList(mode).IsRangeMergedWithPresets(name);
}

bool VisQualityServicesForEditor::IsParamDisabled(const ZULUnicodeString& name,
                                                  VisQuality::RenderMode mode,
                                                  ZULUnicodeString& value) {
  const bool disabled = _GetParamList(mode).IsDisabled(name);
  if (disabled) VisQualityData::GetDisabledValue(name, value);
  return disabled;
}

bool VisQualityServicesForEditor::IsParamOverrideSet(const ZULUnicodeString& name,
                                                     VisQuality::RenderMode mode,
                                                     ZULUnicodeString& value) {
  // Looked up in place: an editor asks about every parameter in turn, and copying the list for
  // each question costs as much as the list is long.
  if (VisQualityRepository::GetOverrideParameters(mode).Locate(name, 1) == 0) return false;
  VisQualityData overrides;
  VisQualityRepository::GetOverrideData(mode, overrides);
  return overrides.GetValue(name, value) == 0;
}
