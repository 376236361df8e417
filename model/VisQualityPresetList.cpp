/*
 * Keeps quality records in a two-level map, first by override name, then by preset identifier. A
 * store goes to exactly the name it is given, while a lookup that finds nothing under its name
 * goes on to the base entry "". Removal and the defined check look at the base entry alone.
 */
#include "VisQualityPresetList.h"

#include <utility>

VisQualityPresetList::VisQualityPresetList() = default;

VisQualityPresetList::~VisQualityPresetList() = default;

int VisQualityPresetList::GetData(VisQuality::PresetID id, VisQualityData& data,
                                  const ZULString& overrideName) const {
  auto entry = _presets.find(overrideName.ToStdString());
  if (entry == _presets.end()) entry = _presets.find("");
  if (entry == _presets.end()) return 1;
  auto preset = entry->second.find(id);
  if (preset != entry->second.end()) {
    data = preset->second;
    return 0;
  }
  // Reached when the name has presets but not this one, or when the base was already searched in
  // its place. The second call passes an empty name, so the recursion ends after one step.
  return overrideName.IsEmpty() ? 1 : GetData(id, data, "");
}

int VisQualityPresetList::Modify(VisQuality::PresetID id, const VisQualityData& data,
                                 const ZULString& overrideName) {
  _presets[overrideName.ToStdString()][id] = data;
  return 0;
}

int VisQualityPresetList::Modify(VisQuality::PresetID id, VisQualityData&& data,
                                 const ZULString& overrideName) {
  _presets[overrideName.ToStdString()][id] = std::move(data);
  return 0;
}

int VisQualityPresetList::Remove(VisQuality::PresetID id) {
  auto base = _presets.find("");
  if (base == _presets.end()) return 1;
  // The inner map stays even when its last preset goes; later lookups then find the base entry but
  // no identifier in it, and still answer 1.
  return base->second.erase(id) == 1 ? 0 : 1;
}

bool VisQualityPresetList::IsDefined(VisQuality::PresetID id) {
  auto base = _presets.find("");
  return base != _presets.end() && base->second.count(id) == 1;
}

int VisQualityPresetList::GetNbPreset() const {
  int count = 0;
  for (const auto& entry : _presets) count += static_cast<int>(entry.second.size());
  return count;
}
