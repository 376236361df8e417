// VqmSettingsFile: the settings file of the vqm tool, a JSON document (comments allowed) that
// gives the host's settings store and its visualization setting controller the state a test of
// the quality tools needs:
//
//   { "store": { "static": { "custom": { "AAFactor": "4" },
//                            "presets": { "Stored1": { "active": true, "values": { ... } },
//                                         "UserPreset2": { "values": { ... } } },
//                            "overrides": { "TranspMode": "WeightedAverage", "Shadows": null } },
//                "dynamic": { ... }, "vr": { ... }, "gi": { ... } },
//     "lockedOverrides": [ "TranspMode" ],
//     "controller": { "TransparencyMode": { "value": 4, "locked": true },
//                     "LODQuality": { "value": 0.75 } } }
//
// Every key is optional; an unknown key, a value of the wrong kind or a preset that the store
// cannot hold is an error. Values of presets and overrides are texts, stored as written; an
// override given as null is listed without a value. Presets are "Stored1" to "Stored10" and
// "UserPreset1" to "UserPreset10" ("active" defaults to true); "custom" is the custom preset.
// Controller settings are named as the controller's settings (ZULVizVisualizationSettingCtrl),
// each with a value of its type and an optional lock.
// Used by the session before the tools are created. A plain value; not thread-safe.
#ifndef VQM_SETTINGS_FILE_H
#define VQM_SETTINGS_FILE_H

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "VisQuality.h"
#include "VisQualityData.h"
#include "ZULListValZULUnicodeString.h"
#include "ZULVizVisualizationSettingCtrl.h"

class VqmSettingsFile {
 public:
  // The largest settings file read: 16 MiB.
  static constexpr std::size_t kMaxSize = 16 * 1024 * 1024;

  // Reads and checks the file at path: 0 when it is valid, 1 with error naming the file and
  // what is wrong.
  int Read(const std::string& path, std::string& error);
  // Reads and checks text as the content of a settings file: 0 when it is valid, 1 with error
  // saying what is wrong.
  int ReadText(const std::string& text, std::string& error);
  // Puts what was read into the host's settings store and setting controller state.
  void Apply() const;

 private:
  using Json = nlohmann::ordered_json;

  struct Preset {
    VisQuality::PresetID id;
    bool active;
    VisQualityData values;
  };
  struct ModeSettings {
    VisQuality::RenderMode mode;
    std::optional<VisQualityData> custom;
    std::vector<Preset> presets;
    ZULListValZULUnicodeString overrideNames;
    VisQualityData overrideValues;
  };
  struct Setting {
    ZULVizVisualizationSettingCtrl::ESetting setting;
    std::variant<unsigned int, int, float, bool> value;
    bool locked;
  };

  // Each reads one part of the document found at the dotted path where; false with error set.
  bool _ReadDocument(const Json& document, std::string& error);
  bool _ReadStore(const Json& store, std::string& error);
  bool _ReadMode(const Json& section, const std::string& where, ModeSettings& mode,
                 std::string& error);
  bool _ReadPresets(const Json& presets, const std::string& where, ModeSettings& mode,
                    std::string& error);
  bool _ReadOverrides(const Json& overrides, const std::string& where, ModeSettings& mode,
                      std::string& error);
  bool _ReadLockedOverrides(const Json& names, std::string& error);
  bool _ReadController(const Json& controller, std::string& error);
  // Applies the store part of mode.
  static void _ApplyMode(const ModeSettings& mode);

  std::vector<ModeSettings> _modes;
  ZULListValZULUnicodeString _lockedOverrides;
  std::vector<Setting> _settings;
};

#endif
