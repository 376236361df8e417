#include "VisQualityData.h"

#include <atomic>
#include <cstddef>
#include <utility>

namespace {

struct NamedCode {
  const char* text;
  int code;
};

const NamedCode kTransparencyModes[] = {
    {"ScreenDoor", 0},       {"AlphaBlendingWithSort", 1}, {"WeightedAverage", 2},
    {"OrderIndependant", 3}, {"AlphaBlendingNoSort", 5},   {"OrderIndependantWithColor", 6},
    {"RTRefractions", 7}};
const NamedCode kFilteringModes[] = {{"Hard", 0}, {"Soft", 1}, {"ContactHardening", 2}};
const NamedCode kQualityModes[] = {{"Low", 0}, {"Medium", 1}, {"High", 2}, {"Ultra", 3}};

struct DisabledValue {
  const char* name;
  const char* value;
};

const DisabledValue kDisabledValues[] = {{"AAFactor", "None"},
                                         {"AAMode", "None"},
                                         {"DLSSMode", "None"},
                                         {"FXAAQuality", "Default"},
                                         {"SpecularAAMethod", "Default"},
                                         {"MetallicFlakesQuality", "Low"},
                                         {"TranspMode", "ScreenDoor"},
                                         {"ShadowFiltering", "Hard"},
                                         {"ShadowQuality", "Low"},
                                         {"Denoiser", "None"},
                                         {"StartIteration", "0"},
                                         {"UseAAOnSSAO", "false"},
                                         {"AllowOutline", "false"},
                                         {"Shadows", "false"},
                                         {"SSAO", "false"},
                                         {"Reflections", "false"},
                                         {"Bloom", "false"},
                                         {"DepthOfField", "false"},
                                         {"MotionBlur", "false"}};

template <size_t N>
int CodeOf(const VisQualityData& data, const char* name, const NamedCode (&table)[N]) {
  ZULUnicodeString text;
  if (data.GetValue(name, text) != 0) return 0;
  for (const NamedCode& entry : table) {
    if (text == entry.text) return entry.code;
  }
  return 0;
}

}  // namespace

const VisQualityData::Values& VisQualityData::_Empty() {
  static const Values empty;
  return empty;
}

VisQualityData::Values& VisQualityData::_Own() {
  if (!_values) {
    _values = std::make_shared<Values>();
  } else if (_values.use_count() > 1) {
    _values = std::make_shared<Values>(*_values);
  } else {
    // The last holder: what the others did with the pairs before they let go comes first.
    std::atomic_thread_fence(std::memory_order_acquire);
  }
  return *_values;
}

int VisQualityData::GetValue(const ZULUnicodeString& name, ZULUnicodeString& value) const {
  const Values& values = GetValues();
  auto it = values.find(name);
  if (it == values.end()) return 1;
  value = it->second;
  return 0;
}

bool VisQualityData::_SharesAlready(const ZULUnicodeString& name,
                                    const ZULUnicodeString& value) const {
  if (!_values || _values.use_count() == 1) return false;
  auto it = _values->find(name);
  return it != _values->end() && it->second == value;
}

int VisQualityData::SetValue(const ZULUnicodeString& name, const ZULUnicodeString& value) {
  if (!_SharesAlready(name, value)) _Own()[name] = value;
  return 0;
}

int VisQualityData::SetValue(ZULUnicodeString&& name, ZULUnicodeString&& value) {
  if (!_SharesAlready(name, value)) _Own().insert_or_assign(std::move(name), std::move(value));
  return 0;
}

int VisQualityData::GetDisabledValue(const ZULUnicodeString& name, ZULUnicodeString& value) {
  for (const DisabledValue& entry : kDisabledValues) {
    if (name == entry.name) {
      value = entry.value;
      return 0;
    }
  }
  value = "";
  return 0;
}

int VisQualityData::GetViewerQualityLevel() const {
  ZULUnicodeString text;
  int level = 0;
  if (GetValue("CullMinPixelSize", text) == 0) text.ConvertToNum(&level, "%d");
  return level;
}

float VisQualityData::GetViewerQualityValue() const {
  ZULUnicodeString text;
  float value = 1.0f;
  if (GetValue("LODQuality", text) == 0) text.ConvertToNum(&value, "%g");
  return value;
}

int VisQualityData::GetTransparencyMode() const {
  return CodeOf(*this, "TranspMode", kTransparencyModes);
}

unsigned char VisQualityData::GetShadowFlag() const {
  ZULUnicodeString text;
  if (GetValue("Shadows", text) != 0) return 0;
  text.ToLower();
  return text == "true" ? 1 : 0;
}

VisCustomizeShadows::Filtering::Mode VisQualityData::GetShadowFilteringMode() const {
  return static_cast<VisCustomizeShadows::Filtering::Mode>(
      CodeOf(*this, "ShadowFiltering", kFilteringModes));
}

VisCustomizeShadows::Quality::Mode VisQualityData::GetShadowQualityMode() const {
  return static_cast<VisCustomizeShadows::Quality::Mode>(
      CodeOf(*this, "ShadowQuality", kQualityModes));
}
