/*
 * Keeps the presets, parameter rules and forced values of one render mode and applies a chosen
 * quality to a viewer. Initialisation fills the preset list from an XML definition file, then from
 * the setting controller, then from the settings repository, and later steps build on presets made
 * by earlier ones. For a quality record, conditions and range checks correct single values, after
 * which store overrides and forced values replace them. Applying stores the record in the viewer's
 * support object, pushes it through UpdateViewer, and triggers recomputation only if the static or
 * dynamic quality changed. An installed observer is told about each value written by these
 * correction and override steps.
 */
#include "VisQualityToolsImpl.h"

#include <memory>
#include <utility>

#include "TIEZULISAXContentHandlerVisQualityParser.h"
#include "VisQualityParser.h"
#include "VisQualityRepository.h"
#include "VisQualityServices.h"
#include "VisQualityValueObserver.h"
#include "ZULAdopted.h"
#include "ZULCallbackManager.h"
#include "ZULEnvironment.h"
#include "ZULForEachPiece.h"
#include "ZULISAXContentHandler.h"
#include "ZULIVizVisualizationSettingAtt.h"
#include "ZULIXMLSAX2Factory.h"
#include "ZULInstantiateComponent.h"
#include "ZULSettingRepository.h"
#include "ZULSupport.h"
#include "ZULVizViewer.h"
#include "l_ZULSupport.h"

namespace {

using Step = VisQualityValueObserver::EStep;

// Sets value for name in data; with an observer, reports the step with the value it replaced.
void Write(VisQualityData& data, const ZULUnicodeString& name, const ZULUnicodeString& value,
           VisQualityValueObserver* observer, Step step, const ZULString& overrideName) {
  if (!observer) {
    data.SetValue(name, value);
    return;
  }
  // The old value has to be fetched before SetValue replaces it. When name had none, the observer
  // gets a null pointer, which tells "absent" from "present but empty".
  ZULUnicodeString before;
  const bool had = data.GetValue(name, before) == 0;
  data.SetValue(name, value);
  observer->ValueWritten(step, name, value, had ? &before : nullptr, overrideName);
}

// The value check of name by tools; with an observer, reports a correction. True when the value
// was corrected.
bool Check(const VisQualityToolsImpl& tools, VisQualityData& data, const ZULUnicodeString& name,
           VisQualityValueObserver* observer) {
  if (!observer) return tools.CheckParamValue(data, name);
  // CheckParamValue corrects data in place, so the old text is copied first. Only an actual
  // correction is reported.
  ZULUnicodeString before;
  const bool had = data.GetValue(name, before) == 0;
  if (!tools.CheckParamValue(data, name)) return false;
  ZULUnicodeString now;
  data.GetValue(name, now);
  observer->ValueWritten(VisQualityValueObserver::StepCheck, name, now, had ? &before : nullptr,
                         "");
  return true;
}

// Adds the locked settings to the store's overrides of mode: their names to the overridden
// parameters, a lock for each, and their values from preset over the store's override values.
// Nothing is written when no setting is locked.
void StoreLockedOverrides(VisQuality::RenderMode mode, const VisQualityData& preset,
                          const ZULListValZULUnicodeString& locked) {
  if (locked.Size() == 0) return;
  // Locked values are written last, so they win: with "LODQuality" locked at "2" in preset and "3"
  // in the store's overrides, "2" is stored. A locked name without a value in preset gets its lock
  // but no new value.
  VisQualityData overrides(preset);
  VisQualityRepository::GetOverrideData(mode, overrides);
  ZULListValZULUnicodeString names(VisQualityRepository::GetOverrideParameters(mode));
  names.Append(locked);
  // Synchronisation can run many times, and a setting that is still locked is already in the
  // store's list from the run before.
  names.RemoveDuplicates();
  VisQualityRepository::SetOverrideParameters(names, mode);
  for (const ZULUnicodeString& name : locked) {
    VisQualityRepository::SetParamOverrideLock(1, name);
    ZULUnicodeString value;
    if (preset.GetValue(name, value) == 0) overrides.SetValue(name, value);
  }
  VisQualityRepository::SetOverrideData(mode, overrides);
}

// Preset 21: the settings preset without the costly or driver-dependent features.
VisQualityData CompatibilityPreset(const VisQualityData& settings) {
  // Works on a copy, so the settings preset keeps its own values. Parameters not set below are the
  // same in both presets.
  VisQualityData compatibility(settings);
  compatibility.SetValue("DLSSMode", "None");
  compatibility.SetValue("AAMode", "None");
  compatibility.SetValue("FXAAQuality", "Default");
  compatibility.SetValue("UseAAOnSSAO", "false");
  compatibility.SetValue("MetallicFlakesQuality", "Ultra");
  compatibility.SetValue("SpecularAAMethod", "Default");
  return compatibility;
}

// Writes the number that text reads as (readFormat) into data under name, clamped to min and max
// (writeFormat), when it lies outside them; whether it did. Max wins over crossed bounds; a
// number that compares with neither bound (not a number) stays.
template <typename T>
bool ClampToRange(VisQualityData& data, const ZULUnicodeString& name, const ZULUnicodeString& text,
                  T min, T max, const char* readFormat, const char* writeFormat) {
  // Starts at 0 so that the number is defined even if the conversion stores nothing.
  T number = 0;
  text.ConvertToNum(&number, readFormat);
  // Written as two negated comparisons so that a not-a-number value, for which both comparisons
  // are false, leaves here unchanged.
  if (!(number < min) && !(number > max)) return false;
  // The two steps run one after the other. With min 5, max 3 and the number 4, the first gives 5
  // and the second 3, which is why max wins.
  if (number < min) number = min;
  if (number > max) number = max;
  ZULUnicodeString corrected;
  corrected.BuildFromNum(number, writeFormat);
  data.SetValue(name, corrected);
  return true;
}

}  // namespace

ZUL_IMPLEMENT_CLASS(VisQualityToolsImpl, VisQualityTools)

VisQualityToolsImpl::VisQualityToolsImpl(ZULString name, VisQuality::RenderMode mode)
    : VisQualityTools(std::move(name), mode) {}

VisQualityToolsImpl::~VisQualityToolsImpl() = default;

// A custom preset set in the repository comes before the preset list, and overrideName plays no
// part in that case. Otherwise the list is asked for the fallback preset, so in a native mode a
// caller asking for the custom preset receives the settings preset. The result is 0 on success.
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

// Follows the same path as GetPresetData, so the two agree on where a custom preset comes from. A
// change to the fallback in one has to be made in the other.
bool VisQualityToolsImpl::IsPresetDefined(VisQuality::PresetID id) {
  if (id == VisQuality::PresetCustom) {
    if (VisQualityRepository::IsCustomPresetSet(GetRenderMode())) return true;
    id = _CustomPresetFallback();
  }
  return _presetList.IsDefined(id);
}

// Reduces the link kinds to 1 for an unconditional link, 2 for one that depends on activation, and
// 0 for the rest. Whether the parameter is disabled or hidden is not told apart here.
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

// The order sets the priority, as each step overwrites the one before: check, store override,
// general forced value, forced value of overrideName. If the check clamps 12 to 8, the store
// overrides with 4 and a general forced value is 2, the result is 2. Values written after the
// check are not checked again here.
void VisQualityToolsImpl::ApplyOverrides(VisQualityData& data, ZULString overrideName) const {
  VisQualityValueObserver* observer = VisQualityValueObserver::GetInstalled();
  for (const ZULUnicodeString& name : _paramList.GetList("")) Check(*this, data, name, observer);
  _ApplyStoreOverrides(data);
  _ApplyForcedValues(data, "");
  if (!overrideName.IsEmpty()) _ApplyForcedValues(data, overrideName);
}

const ZULUnicodeString& VisQualityToolsImpl::GetForcedParamValue(
    const ZULUnicodeString& name, const ZULString& overrideName) const {
  // The result is a reference, so a missing value needs an object that outlives the call. For a
  // value that exists, the reference points into the stored map and follows later changes to that
  // entry.
  static const ZULUnicodeString empty;
  auto forced = _forcedValues.find(overrideName);
  if (forced == _forcedValues.end()) return empty;
  auto value = forced->second.find(name);
  return value == forced->second.end() ? empty : value->second;
}

VisQualityParamConditionList* VisQualityToolsImpl::GetParamConditions(
    const ZULUnicodeString& name) {
  return _FindConditions(name);
}

// Looks name up through the index without making a host string. Null means that no condition was
// ever added for the name, and callers have to test for it.
VisQualityParamConditionList* VisQualityToolsImpl::_FindConditions(
    const ZULUnicodeString& name) const {
  auto* entry = _conditionIndex.Find(name.View());
  return entry ? &entry->second : nullptr;
}

void VisQualityToolsImpl::UpdateCustomPreset(VisQuality::PresetID id, VisQuality::RenderMode mode) {
  // Removing an inactive preset keeps the list in step with the repository; otherwise a user
  // preset switched off there would stay available here.
  if (!VisQualityRepository::GetIsVQMPresetActive(id, mode)) {
    RemovePreset(id);
    return;
  }
  VisQualityData data;
  VisQualityRepository::GetCustomPresetData(mode, data, id);
  ModifyPreset(id, data, "");
}

const ZULListValZULUnicodeString& VisQualityToolsImpl::GetGroupParams(
    const ZULUnicodeString& group) const {
  return _paramList.GetList(group);
}

const ZULUnicodeString& VisQualityToolsImpl::GetParamGroup(const ZULUnicodeString& name) const {
  return _paramList.GetGroup(name);
}

VisQualityParamList& VisQualityToolsImpl::GetParamList() { return _paramList; }

// The result is false only when no condition rule holds and the value had to be changed; in the
// other cases it is true. For a parameter of type none, the disabled value is written whether or
// not a rule holds. With a current "5", a disabled value "0" and no rule, the first call writes
// "0" and returns false, and a second call finds "0" and returns true.
bool VisQualityToolsImpl::ApplyParamConditions(VisQualityData& data, const ZULUnicodeString& name) {
  VisQualityValueObserver* observer = VisQualityValueObserver::GetInstalled();
  const VisQualityParamConditionList* conditions = GetParamConditions(name);
  const VisQualityParamConditionList::ConditionList* rule =
      conditions ? conditions->Holding(data) : nullptr;
  if (rule && observer) observer->RuleHolds(name, *rule);
  const bool active = rule == nullptr;
  if (_paramList.GetType(name) == VisQuality::ParamTypeNone) {
    ZULUnicodeString current;
    // Read before the write below, because the result depends on whether the old value already was
    // the disabled one.
    data.GetValue(name, current);
    ZULUnicodeString disabled;
    VisQualityData::GetDisabledValue(name, disabled);
    Write(data, name, disabled, observer, VisQualityValueObserver::StepDisabledValue, "");
    return !(active && current != disabled);
  }
  // With a rule in force the value is left as it is and not checked.
  if (!active) return true;
  return !Check(*this, data, name, observer);
}

void VisQualityToolsImpl::AddParamConditions(const ZULUnicodeString& names,
                                             const ZULUnicodeString& condition,
                                             const VisQualityUI::EModifier& modifier) {
  // Each name read in place; a host text is made of a name seen for the first time only.
  ZULForEachPiece(names.View(), ';', [&](std::string_view name) {
    // The index is searched first so that a known name costs no string allocation. Calls add up:
    // "A;B" followed by "B" leaves one condition on A and two on B.
    auto* entry = _conditionIndex.Find(name);
    if (!entry) {
      entry = &*_paramConditions.try_emplace(ZULUnicodeString(name)).first;
      // The index holds a pointer to the map entry, so entries of _paramConditions must keep their
      // address as long as they are indexed. A container that moves its elements would break the
      // lookups.
      _conditionIndex.Add(entry);
    }
    entry->second.AddConditions(condition, modifier);
  });
}

void VisQualityToolsImpl::SetForcedParamValue(const ZULUnicodeString& name,
                                              const ZULUnicodeString& value,
                                              const ZULUnicodeString& overrideName) {
  // Creates the group for overrideName on first use. Setting the same name again in that group
  // replaces the earlier value.
  _forcedValues[ZULString(overrideName.CastToCharPtr())][name] = value;
}

void VisQualityToolsImpl::ApplyQuality(ZULVizViewer* viewer, VisQuality::PresetID id,
                                       const VisQualityData& data) {
  if (viewer == nullptr) return;
  ZULSupport* support = viewer->GetSupport();
  l_ZULSupport* letter = support->GetLetter();
  // Both qualities are copied before SetCurrentQuality, as the comparison further down needs the
  // old state. Both are needed because applying one mode can change the other: the static tools
  // also set the dynamic quality while the modes are linked.
  const VisQualityData staticBefore(letter->GetCurrentQuality(true));
  const VisQualityData dynamicBefore(letter->GetCurrentQuality(false));
  letter->SetCurrentQuality(GetRenderMode(), id, data, 1);
  // Brackets the push to the viewer, so that the changes it makes are not taken for a modification
  // of the preset. The two calls have to stay paired around UpdateViewer.
  letter->LockModifiedPresetEvent(true);
  // Passes on the quality as the support object now holds it, not the caller's data.
  UpdateViewer(viewer, letter->GetCurrentQuality(GetRenderMode()));
  letter->LockModifiedPresetEvent(false);
  // The costly updates are skipped when neither quality changed. The redraw and the callback after
  // this block happen in both cases.
  if (letter->GetCurrentQuality(true) != staticBefore ||
      letter->GetCurrentQuality(false) != dynamicBefore) {
    support->SetUpdatePassAlgoFlag(1);
    letter->SetUpdateSpritesMapsFlag(1);
    letter->InvalidateIntrospectionType();
    letter->ComputeDeferredDraw();
  }
  viewer->Redraw();
  ZULCallbackManager* callbacks = viewer->GetCallbackManager();
  if (callbacks != nullptr) {
    callbacks->DispatchCallbacks(ZULVizViewer::VIEWER_QUALITY_CHANGED(), nullptr, viewer);
  }
}

int VisQualityToolsImpl::ModifyPreset(VisQuality::PresetID id, const VisQualityData& data,
                                      const ZULString& overrideName) {
  // The copy is marked with the text of id before it is stored. This matters when data comes from
  // another preset, as the compatibility preset does from the settings, because it would otherwise
  // keep the mark of its source.
  VisQualityData stored(data);
  stored.SetValue("", VisQuality::Convert(id));
  return _presetList.Modify(id, std::move(stored), overrideName);
}

int VisQualityToolsImpl::RemovePreset(VisQuality::PresetID id) {
  // These two stay because other code relies on them: the custom preset of the native modes falls
  // back to the settings preset, and synchronisation starts from it. The result 1 tells the caller
  // that nothing was removed.
  if (id == VisQuality::PresetSettings || id == VisQuality::PresetCustom) return 1;
  return _presetList.Remove(id);
}

void VisQualityToolsImpl::Initialize() {
  LoadDefinitionFile("VisQualityPresetDefinition.xml");
  // The settings preset must exist before the next two calls, which name it as their base.
  EnsurePreset(VisQuality::PresetSettings, VisQuality::PresetNone);
  EnsurePreset(VisQuality::PresetCustom, VisQuality::PresetSettings);
  EnsurePreset(VisQuality::PresetDefault, VisQuality::PresetSettings);
  SynchronizeWithSettings();
  UpdateStoredPresets();
  // The native tools of every mode keep their user presets under the static mode.
  UpdateCustomPresets(VisQuality::RenderModeStatic);
  // Comes after the synchronisation, because in a native mode without a custom preset in the
  // repository the custom preset starts from the settings preset, which must be up to date by
  // then.
  LoadCustomPreset();
  ZULSettingRepository* repository =
      ZULSettingRepository::GetRepository("VisualizationRepository", 0, 1, nullptr);
  // Without a repository the presets remain as synchronised above. With one, each modification of
  // the settings runs the synchronisation again, including the stored lock overrides.
  if (repository != nullptr) {
    AddCallback(repository, ZULSettingRepository::Repository_Modified(),
                &VisQualityToolsImpl::SynchronizeWithSettings, nullptr);
  }
}

bool VisQualityToolsImpl::IsParamDisabled(const ZULUnicodeString& name) const {
  return _paramList.IsDisabled(name);
}

bool VisQualityToolsImpl::CheckParamValue(VisQualityData& data,
                                          const ZULUnicodeString& name) const {
  ZULUnicodeString value;
  // A parameter that data does not hold is not added. True is returned only when a value was
  // replaced.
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

void VisQualityToolsImpl::SynchronizeWithSettings() {
  VisQualityData settings;
  // Starts from the present settings preset, so a setting that the controller cannot deliver keeps
  // its previous value instead of vanishing.
  GetPresetData(VisQuality::PresetSettings, settings, "");
  void* interface = nullptr;
  if (ZULInstantiateComponent("ZULVizVisualizationSettingCtrl", IID_ZULIVizVisualizationSettingAtt,
                              &interface) >= 0 &&
      interface != nullptr) {
    auto* controller = static_cast<ZULIVizVisualizationSettingAtt*>(interface);
    ZULListValZULUnicodeString locked;
    ReadSettingValues(controller, settings, locked);
    ModifyPreset(VisQuality::PresetSettings, settings, "");
    StoreLockedOverrides(GetRenderMode(), settings, locked);
    // Gives back the reference obtained from ZULInstantiateComponent; the controller is not used
    // beyond this point.
    controller->Release();
  }
  // Done outside the block above, so the compatibility preset also exists when no controller could
  // be made. It is then derived from the settings preset as it was.
  ModifyPreset(VisQuality::PresetCompatibility, CompatibilityPreset(settings), "");
}

void VisQualityToolsImpl::UpdateStoredPresets() {
  // The native tools of every mode keep their stored presets under the static mode.
  for (int i = VisQuality::PresetStored1; i <= VisQuality::PresetStored10; ++i) {
    const auto id = static_cast<VisQuality::PresetID>(i);
    if (VisQualityRepository::GetIsActive(id, VisQuality::RenderModeStatic)) {
      ModifyPreset(id, VisQualityRepository::GetPresetData(id, VisQuality::RenderModeStatic), "");
    } else {
      // An inactive preset is removed here, so a stored preset from the definition file does not
      // survive either. The global-illumination tools override this method to keep them.
      RemovePreset(id);
    }
  }
}

void VisQualityToolsImpl::EnsurePreset(VisQuality::PresetID id, VisQuality::PresetID base) {
  // An existing preset is left untouched, so values from the definition file take precedence over
  // those of base.
  if (IsPresetDefined(id)) return;
  VisQualityData data;
  GetPresetData(id, data, "");
  // PresetNone means that there is no base to copy from. Otherwise base is read after the preset's
  // own data, into the same record.
  if (base != VisQuality::PresetNone) GetPresetData(base, data, "");
  ModifyPreset(id, data, "");
}

void VisQualityToolsImpl::LoadCustomPreset() {
  // The record is filled first from GetPresetData, which may answer with the fallback preset, and
  // then handed to the repository to receive the custom values of this mode. The result goes into
  // the preset list, so the list has an entry for the custom preset too.
  VisQualityData data;
  if (GetPresetData(VisQuality::PresetCustom, data, "") != 0) return;
  VisQualityRepository::GetCustomPresetData(GetRenderMode(), data, VisQuality::PresetCustom);
  ModifyPreset(VisQuality::PresetCustom, data, "");
}

// The argument mode selects where the repository is read and may differ from the tools' own render
// mode: the native tools pass the static mode, the global-illumination tools their own.
void VisQualityToolsImpl::UpdateCustomPresets(VisQuality::RenderMode mode) {
  for (int i = VisQuality::PresetUserPreset1; i <= VisQuality::PresetUserPreset10; ++i) {
    UpdateCustomPreset(static_cast<VisQuality::PresetID>(i), mode);
  }
}

void VisQualityToolsImpl::LoadDefinitionFile(const char* fileName) {
  if (!fileName) return;
  char found[4096] = "";
  ZULUnicodeString path;
  if (ZULGetFilePathFromOfficialVariable("ZULGraphicPath", fileName, found, sizeof found) == 0) {
    path = found;
  }
  // Ends quietly when the file was not found or its path does not contain ".xml"; the preset list
  // then gets nothing from a definition file.
  if (path.IsEmpty() || !path.Contains(".xml")) return;
  // Every component made here is released on every path, also when the reading throws.
  ZULAdopted<VisQualityParser> parser(new VisQualityParser(this));
  ZULIXMLSAX2Factory* factory = nullptr;
  if (CreateZULIXMLSAX2Factory(CLSID_XML4C_SAX, factory) < 0) return;
  ZULAdopted<ZULIXMLSAX2Factory> factoryHolder(factory);
  ZULSAXInputSource* source = nullptr;
  long made = factory->CreateInputSource(path, path, source);
  // Adopted before the result of the call is tested, so that a source handed out along with an
  // error is released as well.
  ZULAdopted<ZULSAXInputSource> sourceHolder(source);
  ZULSAXXMLReader* reader = nullptr;
  if (made < 0 || factory->CreateReader(reader) < 0) return;
  ZULAdopted<ZULSAXXMLReader> readerHolder(reader);
  // The tie lets the reader call the parser through the handler interface. Locals are destroyed in
  // reverse order, so the parser, declared first, outlives the tie and the reader that use it.
  // Moving its declaration down would break this.
  ZULAdopted<ZULISAXContentHandler> tie(static_cast<ZULISAXContentHandler*>(
      CreateTIEZULISAXContentHandlerVisQualityParser(parser.get())));
  ZULISAXContentHandler_var handler(tie.get());
  reader->SetContentHandler(handler);
  // Does the actual loading: the parser was given this object and receives the content while the
  // call runs.
  reader->Parse(source);
}

// The global-illumination modes return the custom preset itself, which means that no substitution
// takes place and the list entry is used.
VisQuality::PresetID VisQualityToolsImpl::_CustomPresetFallback() const {
  return VisQuality::IsGIRenderMode(GetRenderMode()) ? VisQuality::PresetCustom
                                                     : VisQuality::PresetSettings;
}

// The text arrives by value because it is lowercased for the comparison only. "TRUE" is accepted
// and keeps its spelling in data, while "1" or "yes" becomes "false".
bool VisQualityToolsImpl::_CheckBool(VisQualityData& data, const ZULUnicodeString& name,
                                     ZULUnicodeString v) {
  v.ToLower();
  if (v == "true" || v == "false") return false;
  data.SetValue(name, "false");
  return true;
}

// With a range of 1 to 8, "12" becomes "8" and "0" becomes "1", while "5" is left as it is.
bool VisQualityToolsImpl::_CheckInt(VisQualityData& data, const ZULUnicodeString& name,
                                    const ZULUnicodeString& v) const {
  int min = 0;
  int max = 0;
  _paramList.GetRange(name, min, max);
  return ClampToRange(data, name, v, min, max, "%d", "%d");
}

bool VisQualityToolsImpl::_CheckReal(VisQualityData& data, const ZULUnicodeString& name,
                                     const ZULUnicodeString& v) const {
  double min = 0.0;
  double max = 0.0;
  _paramList.GetRange(name, min, max);
  // Only a corrected value is rewritten. As "%g" gives six significant digits, a bound of
  // 0.1234567 is stored as "0.123457", while text within the range keeps all its digits.
  return ClampToRange(data, name, v, min, max, "%le", "%g");
}

bool VisQualityToolsImpl::_CheckEnum(VisQualityData& data, const ZULUnicodeString& name,
                                     const ZULUnicodeString& v) const {
  // The list counts from 1 and Locate answers 0 for a value it does not hold. An empty list
  // accepts any value. The first entry doubles as the replacement, so the order of the accepted
  // values matters.
  const ZULListValZULUnicodeString& accepted = _paramList.GetEnumValues(name);
  if (accepted.Size() == 0 || accepted.Locate(v, 1) != 0) return false;
  data.SetValue(name, accepted[1]);
  return true;
}

void VisQualityToolsImpl::_ApplyStoreOverrides(VisQualityData& data) const {
  // Read in place: writing into data leaves the store as it is.
  const VisQuality::RenderMode mode = GetRenderMode();
  VisQualityValueObserver* observer = VisQualityValueObserver::GetInstalled();
  for (const ZULUnicodeString& name : VisQualityRepository::GetOverrideParameters(mode)) {
    // A name can be listed as overridden without having a value in the store; data then keeps its
    // own value.
    if (const ZULUnicodeString* value = VisQualityRepository::FindOverrideValue(mode, name)) {
      Write(data, name, *value, observer, VisQualityValueObserver::StepStoreOverride, "");
    }
  }
}

void VisQualityToolsImpl::_ApplyForcedValues(VisQualityData& data,
                                             const ZULString& overrideName) const {
  // Only the group with exactly this name is applied, and an unknown name changes nothing. The
  // general group is not included, which is why ApplyOverrides calls this method once for each.
  auto forced = _forcedValues.find(overrideName);
  if (forced == _forcedValues.end()) return;
  VisQualityValueObserver* observer = VisQualityValueObserver::GetInstalled();
  const Step step = overrideName.IsEmpty() ? VisQualityValueObserver::StepBaseForced
                                           : VisQualityValueObserver::StepOverrideForced;
  for (const auto& [name, value] : forced->second) {
    Write(data, name, value, observer, step, overrideName);
  }
}
