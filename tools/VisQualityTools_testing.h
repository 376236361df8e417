// Helpers shared by the tests of the tools classes, test-only and never installed: tools objects
// owned by a std::unique_ptr, quality records built from and read as text, and the settings of
// the host's setting controller.
#ifndef VIS_QUALITY_TOOLS_TESTING_H
#define VIS_QUALITY_TOOLS_TESTING_H

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "VisQualityData.h"
#include "VisQualityToolsImpl.h"
#include "ZULAdopted.h"
#include "ZULBaseUnknown.h"
#include "ZULFillDictionary.h"
#include "ZULSettingInfo.h"
#include "ZULVizVisualizationSettingCtrl.h"

// A tools object that releases itself.
using Tools = ZULAdopted<VisQualityToolsImpl>;

// A tools object of className made through the class dictionary, as the host makes it.
inline Tools Create(const char* className) {
  void* object = ZULFillDictionary::Create(className);
  return Tools(dynamic_cast<VisQualityToolsImpl*>(static_cast<ZULBaseUnknown*>(object)));
}

using Pairs = std::initializer_list<std::pair<const char*, const char*>>;

// A record holding the name-value pairs.
inline VisQualityData Data(Pairs pairs) {
  VisQualityData data;
  for (const auto& [name, value] : pairs) data.SetValue(name, value);
  return data;
}

// The value of name, or "<absent>".
inline std::string Value(const VisQualityData& data, const char* name) {
  ZULUnicodeString value;
  return data.GetValue(name, value) == 0 ? value.ToStdString() : "<absent>";
}

// The value of name in preset id, "<absent>" without the value, "<no preset>" without the preset.
inline std::string PresetValue(VisQualityToolsImpl& tools, int id, const char* name) {
  VisQualityData data;
  if (tools.GetPresetData(static_cast<VisQuality::PresetID>(id), data, "") != 0) {
    return "<no preset>";
  }
  return Value(data, name);
}

// Infos of a controller setting: set explicitly, locked, neither locked nor present.
inline const ZULSettingInfo kMarked{0, 1, -1};
inline const ZULSettingInfo kLocked{1, 0, -1};
inline const ZULSettingInfo kAbsent{0, 0, -1};

// Gives the controller's setting its info and its value.
template <typename T>
void Set(ZULVizVisualizationSettingCtrl::ESetting setting, const ZULSettingInfo& info, T value) {
  ZULVizVisualizationSettingCtrl::SetInfo(setting, info);
  ZULVizVisualizationSettingCtrl::SetValue(setting, value);
}

#endif  // VIS_QUALITY_TOOLS_TESTING_H
