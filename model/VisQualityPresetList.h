/// VisQualityPresetList: the presets of one render mode, per application override.
///
/// Each preset identifier maps to the complete set of parameter values that the preset gives.
/// Presets stored under the override name "" are the base presets; a lookup under another name
/// falls back to them. Each tools object owns one list and reaches it through its own preset
/// operations; the definition parser stores under the override section being read.
/// Not thread-safe: no locks are taken.
#ifndef VIS_QUALITY_PRESET_LIST_H
#define VIS_QUALITY_PRESET_LIST_H

#include <map>
#include <string>

#include "VisQuality.h"
#include "VisQualityData.h"
#include "VisQualityManagementExport.h"
#include "ZULString.h"

class VQM_API VisQualityPresetList {
 public:
  VisQualityPresetList();
  virtual ~VisQualityPresetList();
  VisQualityPresetList(const VisQualityPresetList&) = delete;
  VisQualityPresetList& operator=(const VisQualityPresetList&) = delete;

  /// Copies preset id of overrideName (else the base preset id) into data: 0 when found, 1 with
  /// data untouched otherwise.
  int GetData(VisQuality::PresetID id, VisQualityData& data, const ZULString& overrideName) const;
  /// Stores a copy of data as preset id of overrideName, replacing any earlier one; always 0.
  int Modify(VisQuality::PresetID id, const VisQualityData& data, const ZULString& overrideName);
  /// As above, taking data over instead of copying it.
  int Modify(VisQuality::PresetID id, VisQualityData&& data, const ZULString& overrideName);
  /// Erases the base preset id: 0 when it existed, else 1; override presets are kept.
  int Remove(VisQuality::PresetID id);
  /// True when the base presets hold id.
  bool IsDefined(VisQuality::PresetID id);
  /// The number of stored presets over all override names, base included.
  int GetNbPreset() const;

 private:
  using Presets = std::map<VisQuality::PresetID, VisQualityData>;

  std::map<std::string, Presets> _presets;
};

#endif
