/*
 * Answers an editor's questions about the parameters of a render mode, mostly by passing each one
 * on to the parameter list of that mode's tools object. _GetParamList finds the list and falls
 * back on an empty one, so the methods built on it need no check for missing tools. Override
 * values take another path and come from VisQualityRepository, looked up by mode and name.
 */
#include "VisQualityServicesForEditor.h"

#include "VisQualityData.h"
#include "VisQualityRepository.h"
#include "VisQualityTools.h"
#include "VisQualityToolsImpl.h"

// Copies nothing: the argument is not even named, and the object stays as it was.
VisQualityServicesForEditor& VisQualityServicesForEditor::operator=(
    const VisQualityServicesForEditor&) {
  return *this;
}

const VisQualityParamList& VisQualityServicesForEditor::_GetParamList(VisQuality::RenderMode mode) {
  // dynamic_cast gives null for a null pointer as well as for an object of another class, so the
  // one test below covers both.
  auto* tools = dynamic_cast<VisQualityToolsImpl*>(VisQualityTools::GetTools(mode));
  if (tools != nullptr) return tools->GetParamList();
  // Built at the first miss and kept until the program ends, because callers receive a reference;
  // an ordinary local would be gone on return.
  static const VisQualityParamList empty;
  return empty;
}

// The empty argument asks for the names of the whole list, groups included.
const ZULListValZULUnicodeString& VisQualityServicesForEditor::GetParamList(
    VisQuality::RenderMode mode) {
  return _GetParamList(mode).GetList("");
}

const ZULListValZULUnicodeString& VisQualityServicesForEditor::GetParamEnumValues(
    const ZULUnicodeString& name, VisQuality::RenderMode mode) {
  return _GetParamList(mode).GetEnumValues(name);
}

// Returns nothing, so the call itself does not tell whether the parameter has a range. The types
// of min and max choose between this overload and the one for double, and since both are
// references, the caller's variables must have exactly that type.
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

// Writes value only when the answer is true; for an enabled parameter it keeps what the caller put
// there.
bool VisQualityServicesForEditor::IsParamDisabled(const ZULUnicodeString& name,
                                                  VisQuality::RenderMode mode,
                                                  ZULUnicodeString& value) {
  const bool disabled = _GetParamList(mode).IsDisabled(name);
  // The value depends on the name alone; the mode only decides whether it is asked for.
  if (disabled) VisQualityData::GetDisabledValue(name, value);
  return disabled;
}

bool VisQualityServicesForEditor::IsParamOverrideSet(const ZULUnicodeString& name,
                                                     VisQuality::RenderMode mode,
                                                     ZULUnicodeString& value) {
  // One lookup, nothing copied: an editor asks about every parameter in turn, and reading the
  // list or the record for each question would cost as much as they are long.
  const ZULUnicodeString* found = VisQualityRepository::FindOverrideValue(mode, name);
  // Null means that no override is set, and value then stays untouched.
  if (!found) return false;
  // The text is copied on a hit only, so the caller never holds the pointer into the repository.
  value = *found;
  return true;
}
