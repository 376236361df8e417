// VisQualityRepository: the host's store of the user's quality choices per render mode: the
// custom preset (7), the custom data of the presets 27 to 36 with their active flags, the stored
// presets 9 to 18 with their active flags, and the overridden parameters with their values and
// locks. The quality tools and the editor services read it and write the overrides; the embedding
// program (and tests) fill the rest through the host-side setters.
//
// The store lives in memory, from the first use to the end of the process; nothing persists.
// A render mode or preset never set answers 0 to the flag questions and leaves the output records
// untouched (an empty record for GetPresetData, an empty list for GetOverrideParameters). Setters
// refuse (1) render modes other than 1 to 4 and presets outside the range they name.
// Not synchronised: calls must not run at the same time on different threads.
#ifndef VIS_QUALITY_REPOSITORY_H
#define VIS_QUALITY_REPOSITORY_H

#include "VisQuality.h"
#include "VisQualityData.h"
#include "ZULHostExport.h"
#include "ZULListValZULUnicodeString.h"
#include "ZULUnicodeString.h"

class ZUL_HOST_API VisQualityRepository {
 public:
  VisQualityRepository() = delete;

  // Non-zero when the store holds a custom preset (7) for mode.
  static unsigned char IsCustomPresetSet(VisQuality::RenderMode mode);
  // Writes each stored pair of preset (7 or 27 to 36) of mode into data, leaving its other pairs.
  static void GetCustomPresetData(VisQuality::RenderMode mode, VisQualityData& data,
                                  VisQuality::PresetID preset);
  // Non-zero when preset (27 to 36) of mode is marked active.
  static unsigned char GetIsVQMPresetActive(VisQuality::PresetID preset,
                                            VisQuality::RenderMode mode);
  // Non-zero when the stored preset (9 to 18) of mode is marked active.
  static unsigned char GetIsActive(VisQuality::PresetID preset, VisQuality::RenderMode mode);
  // The values of the stored preset (9 to 18) of mode, whatever its active flag.
  static VisQualityData GetPresetData(VisQuality::PresetID preset, VisQuality::RenderMode mode);
  // The names of the parameters overridden in mode; valid until the list of mode is next set or
  // the store is reset.
  static const ZULListValZULUnicodeString& GetOverrideParameters(VisQuality::RenderMode mode);
  // The override value of name in mode when mode's list of overridden parameters names it and
  // its override values hold one; null otherwise. One lookup whatever the number of overrides;
  // valid until the overrides of mode are next set or the store is reset.
  static const ZULUnicodeString* FindOverrideValue(VisQuality::RenderMode mode,
                                                   const ZULUnicodeString& name);
  // Writes each override value of mode into data, leaving its other pairs.
  static void GetOverrideData(VisQuality::RenderMode mode, VisQualityData& data);
  // Replaces the list of the parameters overridden in mode.
  static void SetOverrideParameters(const ZULListValZULUnicodeString& names,
                                    VisQuality::RenderMode mode);
  // Replaces the override values of mode.
  static void SetOverrideData(VisQuality::RenderMode mode, const VisQualityData& data);
  // Marks the override of the parameter name as locked (lock non-zero) or unlocked, in every mode.
  static void SetParamOverrideLock(unsigned char lock, const ZULUnicodeString& name);

  // Host side: stores data as preset (7 or 27 to 36) of mode; storing 7 sets the custom preset.
  static int SetCustomPresetData(VisQuality::RenderMode mode, VisQuality::PresetID preset,
                                 const VisQualityData& data);
  // Host side: removes the custom preset (7) of mode.
  static int ClearCustomPreset(VisQuality::RenderMode mode);
  // Host side: marks preset (27 to 36) of mode active (non-zero) or not.
  static int SetIsVQMPresetActive(VisQuality::PresetID preset, VisQuality::RenderMode mode,
                                  unsigned char active);
  // Host side: stores data as the stored preset (9 to 18) of mode.
  static int SetPresetData(VisQuality::PresetID preset, VisQuality::RenderMode mode,
                           const VisQualityData& data);
  // Host side: marks the stored preset (9 to 18) of mode active (non-zero) or not.
  static int SetIsActive(VisQuality::PresetID preset, VisQuality::RenderMode mode,
                         unsigned char active);
  // 1 when the override of the parameter name is locked, 0 otherwise.
  static unsigned char GetParamOverrideLock(const ZULUnicodeString& name);
  // Empties the whole store.
  static void Reset();
};

#endif
