#include "VisQualityPresetList.h"

#include <utility>

namespace {

using Values = std::vector<std::pair<ZULUnicodeString, ZULUnicodeString>>;

// The record of stored values, built in their order without comparing names again.
VisQualityData ToRecord(const Values& stored) {
  VisQualityData::Values values;
  for (const auto& [name, value] : stored) values.emplace_hint(values.end(), name, value);
  return VisQualityData(std::move(values));
}

Values Copied(const VisQualityData& data) {
  return Values(data.GetValues().begin(), data.GetValues().end());
}

// The pairs of values, each name and value taken over from its node.
Values Taken(VisQualityData::Values values) {
  Values taken;
  taken.reserve(values.size());
  while (!values.empty()) {
    auto node = values.extract(values.begin());
    taken.emplace_back(std::move(node.key()), std::move(node.mapped()));
  }
  return taken;
}

}  // namespace

VisQualityPresetList::VisQualityPresetList() = default;

VisQualityPresetList::~VisQualityPresetList() = default;

int VisQualityPresetList::GetData(VisQuality::PresetID id, VisQualityData& data,
                                  const ZULString& overrideName) const {
  auto entry = _presets.find(overrideName.ToStdString());
  if (entry == _presets.end()) entry = _presets.find("");
  if (entry == _presets.end()) return 1;
  auto preset = entry->second.find(id);
  if (preset != entry->second.end()) {
    data = ToRecord(preset->second);
    return 0;
  }
  return overrideName.IsEmpty() ? 1 : GetData(id, data, "");
}

int VisQualityPresetList::Modify(VisQuality::PresetID id, const VisQualityData& data,
                                 const ZULString& overrideName) {
  _presets[overrideName.ToStdString()][id] = Copied(data);
  return 0;
}

int VisQualityPresetList::Modify(VisQuality::PresetID id, VisQualityData&& data,
                                 const ZULString& overrideName) {
  _presets[overrideName.ToStdString()][id] = Taken(data.ExtractValues());
  return 0;
}

int VisQualityPresetList::Remove(VisQuality::PresetID id) {
  auto base = _presets.find("");
  if (base == _presets.end()) return 1;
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
