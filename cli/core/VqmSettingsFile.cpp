/*
 * Reads the JSON settings document into memory and later writes it to the quality repository and
 * the visualization controller. Read fetches the text and ReadText parses it; the section readers
 * then check the parts and gather them in _modes, _lockedOverrides and _settings, stopping at the
 * first mistake with a message that names the place. Apply works from these members alone. A
 * failed reading can leave earlier parts in them, so Apply belongs after a successful one only.
 */
#include "VqmSettingsFile.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <initializer_list>

#include "VisQualityRepository.h"
#include "VqmInputFile.h"
#include "VqmJson.h"
#include "VqmRenderModes.h"
#include "VqmTextTable.h"
#include "ZULSettingInfo.h"

namespace {
using Json = nlohmann::ordered_json;
using Ctrl = ZULVizVisualizationSettingCtrl;

// The type in which a controller setting takes its value; ReadSettingValue checks the JSON value
// against it.
enum class ValueKind { Unsigned, Int, Float, Bool };

struct SettingName {
  const char* name;
  Ctrl::ESetting setting;
  ValueKind kind;
};

// The kind in a row decides which alternative of the variant is filled, and so the type that
// SetValue gets in Apply. It has to match what the controller holds for that setting.
const SettingName kSettings[] = {
    {"CullingMinPixelSize", Ctrl::CullingMinPixelSize, ValueKind::Unsigned},
    {"LODQuality", Ctrl::LODQuality, ValueKind::Float},
    {"AAFactor", Ctrl::AAFactor, ValueKind::Int},
    {"AAOnAmbientOcclusion", Ctrl::AAOnAmbientOcclusion, ValueKind::Bool},
    {"TransparencyMode", Ctrl::TransparencyMode, ValueKind::Int},
    {"DynamicCullingMinPixelSize", Ctrl::DynamicCullingMinPixelSize, ValueKind::Unsigned},
    {"DynamicLODQuality", Ctrl::DynamicLODQuality, ValueKind::Float},
    {"DynamicAA", Ctrl::DynamicAA, ValueKind::Bool},
    {"DynamicOutline", Ctrl::DynamicOutline, ValueKind::Bool},
};

// Builds the dotted path for messages: "store.gi.custom" and "LODQuality" give
// "store.gi.custom.LODQuality". An empty where gives the key alone.
std::string Join(const std::string& where, const std::string& key) {
  return VqmTextTable::Visible(where.empty() ? key : where + "." + key);
}

std::string Quoted(const std::string& text) { return "\"" + VqmTextTable::Visible(text) + "\""; }

// False with error set unless value is an object whose keys are all among allowed.
bool CheckObject(const Json& value, const std::string& where,
                 std::initializer_list<const char*> allowed, std::string& error) {
  if (!value.is_object()) {
    // An empty where stands for the top level of the document.
    error = (where.empty() ? std::string("the document") : where) + " must be an object";
    return false;
  }
  for (const auto& item : value.items()) {
    bool known = false;
    for (const char* key : allowed) known = known || item.key() == key;
    // Unknown keys are errors, so a misspelled one is reported instead of being silently ignored.
    if (!known) {
      error = "unknown key " + Quoted(item.key()) + (where.empty() ? "" : " in " + where);
      return false;
    }
  }
  return true;
}

bool ReadBool(const Json& value, const std::string& where, bool& out, std::string& error) {
  if (!value.is_boolean()) {
    error = where + " must be true or false";
    return false;
  }
  out = value.get<bool>();
  return true;
}

// Reads an object of texts into data.
bool ReadValues(const Json& values, const std::string& where, VisQualityData& data,
                std::string& error) {
  if (!values.is_object()) {
    error = where + " must be an object of parameter values";
    return false;
  }
  for (const auto& item : values.items()) {
    // Numbers are refused as well: a quality of one half has to be written as the text "0.5", not
    // as the number 0.5.
    if (!item.value().is_string()) {
      error = Join(where, item.key()) + " must be a text";
      return false;
    }
    data.SetValue(item.key(), item.value().get<std::string>());
  }
  return true;
}

// True for the presets that the store keeps apart from the custom preset.
bool IsStorablePreset(VisQuality::PresetID id) {
  // Two separate ranges of ten. _ApplyMode relies on this check when it divides the presets into
  // two groups.
  return (id >= VisQuality::PresetStored1 && id <= VisQuality::PresetStored10) ||
         (id >= VisQuality::PresetUserPreset1 && id <= VisQuality::PresetUserPreset10);
}

const SettingName* FindSetting(const std::string& name) {
  for (const SettingName& entry : kSettings) {
    if (name == entry.name) return &entry;
  }
  return nullptr;
}

// Reads value as a controller value of kind into out.
bool ReadSettingValue(const Json& value, ValueKind kind, const std::string& where,
                      std::variant<unsigned int, int, float, bool>& out, std::string& error) {
  switch (kind) {
    case ValueKind::Unsigned:
      // The parser marks non-negative integers as unsigned, so -1 and 1.5 fail here. The range is
      // tested on the wide type, because 4294967296 would become 0 when narrowed to a 32-bit
      // unsigned int.
      if (value.is_number_unsigned() && value.get<unsigned long long>() <= UINT_MAX) {
        out = value.get<unsigned int>();
        return true;
      }
      error = where + " must be a non-negative integer";
      return false;
    case ValueKind::Int:
      // Non-negative integers count as integers too, so 4 and -4 both pass the first test. With a
      // 32-bit int, 2147483648 is refused for its size.
      if (value.is_number_integer() && value.get<long long>() >= INT_MIN &&
          value.get<long long>() <= INT_MAX) {
        out = value.get<int>();
        return true;
      }
      error = where + " must be an integer code";
      return false;
    case ValueKind::Float:
      // Integers are welcome here too. The magnitude is tested as a double, since a number such as
      // 1e39 fits a double but not a float.
      if (value.is_number() && std::fabs(value.get<double>()) <= FLT_MAX) {
        out = value.get<float>();
        return true;
      }
      error = where + " must be a number within the range of a float";
      return false;
    case ValueKind::Bool:
      if (value.is_boolean()) {
        out = value.get<bool>();
        return true;
      }
      error = where + " must be true or false";
      return false;
  }
  // Reached only for a kind outside the enumeration; the cases above all return.
  return false;
}

// The parser's message without its "[json.exception...] " prefix.
std::string ParseMessage(const char* what) {
  std::string message(what);
  std::size_t end = message.find("] ");
  return end == std::string::npos ? message : message.substr(end + 2);
}
}  // namespace

int VqmSettingsFile::Read(const std::string& path, std::string& error) {
  std::string text;
  std::string problem;
  const int read = VqmInputFile::Read(path, kMaxSize, text, problem);
  // Status 1 gets an introduction of its own; the text of other failures is passed on as it
  // stands.
  if (read == 1) problem = "cannot be read: " + problem;
  // ReadText writes its message into problem as well, so failures of access and of content both
  // receive the file name in front, once.
  if (read == 0 && ReadText(text, problem) == 0) return 0;
  error = "settings file " + VqmInputFile::NameOf(path) + ": " + problem;
  return 1;
}

int VqmSettingsFile::ReadText(const std::string& text, std::string& error) {
  try {
    // The try also covers the section readers, so an exception from a JSON conversion ends up as a
    // message instead of leaving the function.
    return _ReadDocument(VqmJson::Parse(text, true, true), error) ? 0 : 1;
  } catch (const Json::exception& e) {  // a parse error, or a number beyond a double
    error = "malformed JSON: " + ParseMessage(e.what());
    return 1;
  }
}

bool VqmSettingsFile::_ReadDocument(const Json& document, std::string& error) {
  // All three sections may be absent, so "{}" is a valid document that changes nothing. The checks
  // with contains are needed because the document is const, where access to a missing key is not
  // allowed.
  if (!CheckObject(document, "", {"store", "lockedOverrides", "controller"}, error)) return false;
  if (document.contains("store") && !_ReadStore(document["store"], error)) return false;
  if (document.contains("lockedOverrides") &&
      !_ReadLockedOverrides(document["lockedOverrides"], error)) {
    return false;
  }
  return !document.contains("controller") || _ReadController(document["controller"], error);
}

bool VqmSettingsFile::_ReadStore(const Json& store, std::string& error) {
  if (!store.is_object()) {
    error = "store must be an object";
    return false;
  }
  for (const auto& item : store.items()) {
    const VqmRenderModes::Entry* entry = VqmRenderModes::Find(item.key());
    if (!entry) {
      error = "unknown render mode " + Quoted(item.key()) + " in store (" +
              VqmRenderModes::ListNames() + ")";
      return false;
    }
    // Gathered in a local object and added to _modes only once the whole section has been
    // accepted.
    ModeSettings mode;
    mode.mode = entry->mode;
    if (!_ReadMode(item.value(), "store." + item.key(), mode, error)) return false;
    _modes.push_back(mode);
  }
  return true;
}

bool VqmSettingsFile::_ReadMode(const Json& section, const std::string& where, ModeSettings& mode,
                                std::string& error) {
  if (!CheckObject(section, where, {"custom", "presets", "overrides"}, error)) return false;
  if (section.contains("custom")) {
    // Created before its values are read, so that "custom": {} differs from a missing key: the
    // first replaces the custom preset with empty data, the second leaves it alone.
    mode.custom.emplace();
    if (!ReadValues(section["custom"], where + ".custom", *mode.custom, error)) return false;
  }
  if (section.contains("presets") &&
      !_ReadPresets(section["presets"], where + ".presets", mode, error)) {
    return false;
  }
  return !section.contains("overrides") ||
         _ReadOverrides(section["overrides"], where + ".overrides", mode, error);
}

bool VqmSettingsFile::_ReadPresets(const Json& presets, const std::string& where,
                                   ModeSettings& mode, std::string& error) {
  if (!presets.is_object()) {
    error = where + " must be an object";
    return false;
  }
  for (const auto& item : presets.items()) {
    // The defaults for a preset that says nothing more: active, with no values.
    Preset preset{VisQuality::PresetNone, true, VisQualityData()};
    VisQuality::Convert(ZULUnicodeString(item.key()), preset.id);
    // A name that Convert recognises may still be a preset that does not belong in this section,
    // so the id is checked and not just the spelling.
    if (!IsStorablePreset(preset.id)) {
      error = Quoted(item.key()) + " in " + where +
              " is no preset the store keeps (Stored1 to Stored10, UserPreset1 to UserPreset10)";
      return false;
    }
    const std::string at = Join(where, item.key());
    const Json& entry = item.value();
    if (!CheckObject(entry, at, {"active", "values"}, error)) return false;
    if (entry.contains("active") &&
        !ReadBool(entry["active"], at + ".active", preset.active, error))
      return false;
    if (entry.contains("values") &&
        !ReadValues(entry["values"], at + ".values", preset.values, error))
      return false;
    mode.presets.push_back(preset);
  }
  return true;
}

bool VqmSettingsFile::_ReadOverrides(const Json& overrides, const std::string& where,
                                     ModeSettings& mode, std::string& error) {
  if (!overrides.is_object()) {
    error = where + " must be an object";
    return false;
  }
  for (const auto& item : overrides.items()) {
    if (!item.value().is_string() && !item.value().is_null()) {
      error = Join(where, item.key()) + " must be a text or null";
      return false;
    }
    // The name is recorded even for null, but a value only for a text. {"AAFactor": "4",
    // "Shadows": null} gives two names and one value.
    mode.overrideNames.Append(item.key());
    if (item.value().is_string()) {
      mode.overrideValues.SetValue(item.key(), item.value().get<std::string>());
    }
  }
  return true;
}

bool VqmSettingsFile::_ReadLockedOverrides(const Json& names, std::string& error) {
  if (!names.is_array()) {
    error = "lockedOverrides must be an array of parameter names";
    return false;
  }
  for (const Json& name : names) {
    if (!name.is_string()) {
      error = "lockedOverrides must hold parameter names (texts)";
      return false;
    }
    // The names are not compared with the parameters of a definition file here.
    _lockedOverrides.Append(name.get<std::string>());
  }
  return true;
}

bool VqmSettingsFile::_ReadController(const Json& controller, std::string& error) {
  if (!controller.is_object()) {
    error = "controller must be an object";
    return false;
  }
  for (const auto& item : controller.items()) {
    const SettingName* name = FindSetting(item.key());
    if (!name) {
      error = "unknown controller setting " + Quoted(item.key());
      return false;
    }
    const std::string at = "controller." + item.key();
    const Json& entry = item.value();
    // The first false merely fills the value until ReadSettingValue replaces it. The second is the
    // real default: a setting without "locked" is not locked.
    Setting setting{name->setting, false, false};
    if (!CheckObject(entry, at, {"value", "locked"}, error)) return false;
    // A setting without a value is refused, even if it carries "locked".
    if (!entry.contains("value")) {
      error = at + " needs a value";
      return false;
    }
    if (!ReadSettingValue(entry["value"], name->kind, at + ".value", setting.value, error))
      return false;
    if (entry.contains("locked") &&
        !ReadBool(entry["locked"], at + ".locked", setting.locked, error))
      return false;
    _settings.push_back(setting);
  }
  return true;
}

void VqmSettingsFile::Apply() const {
  // Entries are applied in the order in which they were read.
  for (const ModeSettings& mode : _modes) _ApplyMode(mode);
  for (const ZULUnicodeString& name : _lockedOverrides) {
    VisQualityRepository::SetParamOverrideLock(1, name);
  }
  for (const Setting& setting : _settings) {
    ZULSettingInfo info;
    info.lockMark = setting.locked ? 1 : 0;
    info.secondMark = 1;
    info.level = 0;
    Ctrl::SetInfo(setting.setting, info);
    // The generic lambda receives the value in its stored type, so LODQuality reaches SetValue as
    // a float even when the file says 1, and AAFactor as an int.
    std::visit([&setting](auto value) { Ctrl::SetValue(setting.setting, value); }, setting.value);
  }
}

void VqmSettingsFile::_ApplyMode(const ModeSettings& mode) {
  // Skipped when the file has no "custom" key for the mode, which keeps the preset in the store as
  // it is.
  if (mode.custom) {
    VisQualityRepository::SetCustomPresetData(mode.mode, VisQuality::PresetCustom, *mode.custom);
  }
  for (const Preset& preset : mode.presets) {
    // The reading let through just the two ranges of IsStorablePreset, so one comparison separates
    // them. This needs the ids of the user presets to lie above PresetStored10.
    if (preset.id <= VisQuality::PresetStored10) {
      VisQualityRepository::SetPresetData(preset.id, mode.mode, preset.values);
      VisQualityRepository::SetIsActive(preset.id, mode.mode, preset.active ? 1 : 0);
    } else {
      // User presets go through the same call as the custom preset, told apart by their id, and
      // have their own call for the active state.
      VisQualityRepository::SetCustomPresetData(mode.mode, preset.id, preset.values);
      VisQualityRepository::SetIsVQMPresetActive(preset.id, mode.mode, preset.active ? 1 : 0);
    }
  }
  // Both calls are made for a mode without "overrides" too; the names and the data are then empty.
  VisQualityRepository::SetOverrideParameters(mode.overrideNames, mode.mode);
  VisQualityRepository::SetOverrideData(mode.mode, mode.overrideValues);
}
