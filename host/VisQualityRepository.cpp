/*
 * Answers questions about the user's quality choices from one store that the whole process shares,
 * keyed by render mode and then by preset. The getters look a mode up without creating it, so
 * asking never changes the store, while the setters that take a mode create its part on first use,
 * after checking ranges. The override names and the override values arrive through separate
 * setters, and each of them rebuilds the joined index that single lookups read. Locks sit beside
 * the modes, keyed by parameter name alone.
 */
#include "VisQualityRepository.h"

#include <map>
#include <unordered_map>

namespace {

// Everything the store keeps for one render mode.
struct ModeStore {
  // The presence of key 7 is what makes a custom preset "set", so an empty record stored there
  // counts too.
  std::map<VisQuality::PresetID, VisQualityData> customData;   // 7 and 27 to 36
  std::map<VisQuality::PresetID, unsigned char> vqmActive;     // 27 to 36
  std::map<VisQuality::PresetID, VisQualityData> storedData;   // 9 to 18
  // Held apart from storedData: a preset can have data without a flag or a flag without data, and
  // a missing flag reads as 0.
  std::map<VisQuality::PresetID, unsigned char> storedActive;  // 9 to 18
  // May name parameters for which overrideData has no value, and overrideData may hold values for
  // names not listed here.
  ZULListValZULUnicodeString overrideParameters;
  VisQualityData overrideData;
  // The value of each name of overrideParameters that overrideData holds, made again whenever
  // either is set: the one lookup of FindOverrideValue.
  std::unordered_map<ZULUnicodeString, ZULUnicodeString> overrideValues;
};

struct Store {
  std::map<VisQuality::RenderMode, ModeStore> modes;
  // A name is locked when it is present; the mapped value is not consulted.
  std::map<ZULUnicodeString, unsigned char> locks;
};

// Constructed at the first call, so it can also be used while other static objects are being
// initialised.
Store& TheStore() {
  static Store store;
  return store;
}

// The part of the store for mode, or null when nothing was ever set for it.
const ModeStore* FindMode(VisQuality::RenderMode mode) {
  // Uses find and not operator[], which would add an empty part for each mode merely asked about.
  const auto& modes = TheStore().modes;
  auto found = modes.find(mode);
  return found == modes.end() ? nullptr : &found->second;
}

// The part of the store for mode, made on first use; null for a mode that is none of 1 to 4.
ModeStore* ModeToSet(VisQuality::RenderMode mode) {
  // The check must come before operator[], which would otherwise make a part for a mode such as 0
  // or 5.
  if (mode < VisQuality::RenderModeStatic || mode > VisQuality::RenderModeGIStatic) return nullptr;
  return &TheStore().modes[mode];
}

bool IsVQMPreset(VisQuality::PresetID preset) {
  return preset >= VisQuality::PresetUserPreset1 && preset <= VisQuality::PresetUserPreset10;
}

bool IsStoredPreset(VisQuality::PresetID preset) {
  return preset >= VisQuality::PresetStored1 && preset <= VisQuality::PresetStored10;
}

// A pointer lets callers tell a missing entry from a stored 0 or an empty record. It points into
// the map and holds until that entry is erased.
template <typename Value>
const Value* FindIn(const std::map<VisQuality::PresetID, Value>& map, VisQuality::PresetID key) {
  auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

// Must run after every change to overrideParameters or overrideData. With the names "AAFactor" and
// "SSAO" and values for "SSAO" and "Bloom", only "SSAO" is indexed. Rebuilding invalidates the
// pointers that FindOverrideValue gave out earlier.
void IndexOverrides(ModeStore& store) {
  store.overrideValues.clear();
  const VisQualityData::Values& values = store.overrideData.GetValues();
  for (const ZULUnicodeString& name : store.overrideParameters) {
    auto found = values.find(name);
    // A name listed twice is harmless: emplace ignores the second, which would carry the same
    // value.
    if (found != values.end()) store.overrideValues.emplace(name, found->second);
  }
}

void MergeInto(VisQualityData& data, const VisQualityData& values) {
  for (const auto& pair : values.GetValues()) data.SetValue(pair.first, pair.second);
}

}  // namespace

unsigned char VisQualityRepository::IsCustomPresetSet(VisQuality::RenderMode mode) {
  const ModeStore* store = FindMode(mode);
  return store && FindIn(store->customData, VisQuality::PresetCustom) ? 1 : 0;
}

// The preset needs no range check: the setter lets in only 7 and 27 to 36, so any other key is
// simply not found.
void VisQualityRepository::GetCustomPresetData(VisQuality::RenderMode mode, VisQualityData& data,
                                               VisQuality::PresetID preset) {
  const ModeStore* store = FindMode(mode);
  const VisQualityData* values = store ? FindIn(store->customData, preset) : nullptr;
  if (values) MergeInto(data, *values);
}

unsigned char VisQualityRepository::GetIsVQMPresetActive(VisQuality::PresetID preset,
                                                         VisQuality::RenderMode mode) {
  const ModeStore* store = FindMode(mode);
  const unsigned char* active = store ? FindIn(store->vqmActive, preset) : nullptr;
  return active ? *active : 0;
}

unsigned char VisQualityRepository::GetIsActive(VisQuality::PresetID preset,
                                                VisQuality::RenderMode mode) {
  const ModeStore* store = FindMode(mode);
  const unsigned char* active = store ? FindIn(store->storedActive, preset) : nullptr;
  return active ? *active : 0;
}

// Returns a copy, so later changes to the store do not reach the caller's record.
VisQualityData VisQualityRepository::GetPresetData(VisQuality::PresetID preset,
                                                   VisQuality::RenderMode mode) {
  const ModeStore* store = FindMode(mode);
  const VisQualityData* values = store ? FindIn(store->storedData, preset) : nullptr;
  return values ? *values : VisQualityData();
}

const ZULListValZULUnicodeString& VisQualityRepository::GetOverrideParameters(
    VisQuality::RenderMode mode) {
  // Static because the function returns a reference, which must outlive the call.
  static const ZULListValZULUnicodeString empty;
  const ModeStore* store = FindMode(mode);
  return store ? store->overrideParameters : empty;
}

const ZULUnicodeString* VisQualityRepository::FindOverrideValue(VisQuality::RenderMode mode,
                                                                const ZULUnicodeString& name) {
  const ModeStore* store = FindMode(mode);
  if (!store) return nullptr;
  auto found = store->overrideValues.find(name);
  return found == store->overrideValues.end() ? nullptr : &found->second;
}

// Merges all override values, also those whose names are not in the list; FindOverrideValue leaves
// these out.
void VisQualityRepository::GetOverrideData(VisQuality::RenderMode mode, VisQualityData& data) {
  const ModeStore* store = FindMode(mode);
  if (store) MergeInto(data, store->overrideData);
}

void VisQualityRepository::SetOverrideParameters(const ZULListValZULUnicodeString& names,
                                                 VisQuality::RenderMode mode) {
  ModeStore* store = ModeToSet(mode);
  if (!store) return;
  store->overrideParameters = names;
  // Until SetOverrideData is called as well, the index joins the new names with the old values.
  IndexOverrides(*store);
}

void VisQualityRepository::SetOverrideData(VisQuality::RenderMode mode,
                                           const VisQualityData& data) {
  ModeStore* store = ModeToSet(mode);
  if (!store) return;
  store->overrideData = data;
  IndexOverrides(*store);
}

void VisQualityRepository::SetParamOverrideLock(unsigned char lock, const ZULUnicodeString& name) {
  // Unlocking erases the name, since GetParamOverrideLock tests presence only; storing 0 would
  // still read as locked.
  if (lock) {
    TheStore().locks[name] = 1;
  } else {
    TheStore().locks.erase(name);
  }
}

int VisQualityRepository::SetCustomPresetData(VisQuality::RenderMode mode,
                                              VisQuality::PresetID preset,
                                              const VisQualityData& data) {
  // Tested before ModeToSet, so that a refused preset does not create a part for the mode.
  if (preset != VisQuality::PresetCustom && !IsVQMPreset(preset)) return 1;
  ModeStore* store = ModeToSet(mode);
  if (!store) return 1;
  store->customData[preset] = data;
  return 0;
}

// Returns 0 also when there was no custom preset to remove; the data of presets 27 to 36 stays.
int VisQualityRepository::ClearCustomPreset(VisQuality::RenderMode mode) {
  ModeStore* store = ModeToSet(mode);
  if (!store) return 1;
  store->customData.erase(VisQuality::PresetCustom);
  return 0;
}

int VisQualityRepository::SetIsVQMPresetActive(VisQuality::PresetID preset,
                                               VisQuality::RenderMode mode, unsigned char active) {
  ModeStore* store = IsVQMPreset(preset) ? ModeToSet(mode) : nullptr;
  if (!store) return 1;
  // Any non-zero flag is stored as 1, so the getter answers exactly 0 or 1.
  store->vqmActive[preset] = active ? 1 : 0;
  return 0;
}

int VisQualityRepository::SetPresetData(VisQuality::PresetID preset, VisQuality::RenderMode mode,
                                        const VisQualityData& data) {
  ModeStore* store = IsStoredPreset(preset) ? ModeToSet(mode) : nullptr;
  if (!store) return 1;
  store->storedData[preset] = data;
  return 0;
}

int VisQualityRepository::SetIsActive(VisQuality::PresetID preset, VisQuality::RenderMode mode,
                                      unsigned char active) {
  ModeStore* store = IsStoredPreset(preset) ? ModeToSet(mode) : nullptr;
  if (!store) return 1;
  store->storedActive[preset] = active ? 1 : 0;
  return 0;
}

unsigned char VisQualityRepository::GetParamOverrideLock(const ZULUnicodeString& name) {
  return TheStore().locks.count(name) ? 1 : 0;
}

void VisQualityRepository::Reset() {
  // Invalidates the references from GetOverrideParameters and the pointers from FindOverrideValue.
  TheStore().modes.clear();
  TheStore().locks.clear();
}
