#include "VisQualityData.h"

#include <atomic>
#include <cstddef>
#include <utility>

#include "ZULNameIndex.h"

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

// From this many pairs on, a record keeps its index.
constexpr std::size_t kIndexedFrom = 64;

}  // namespace

struct VisQualityData::Pairs {
  Values values;
  // Empty below kIndexedFrom pairs, where the map's own search is as quick.
  ZULNameIndex<Values::value_type> index;

  Pairs() = default;
  Pairs(const Pairs& other) : values(other.values) {
    if (!other.index.IsEmpty()) Index();
  }
  Pairs& operator=(const Pairs&) = delete;

  void Index() {
    for (auto& entry : values) index.Add(&entry);
  }
  ZULUnicodeString* Find(const ZULUnicodeString& name) const {
    if (index.IsEmpty()) {
      auto it = values.find(name);
      return it == values.end() ? nullptr : const_cast<ZULUnicodeString*>(&it->second);
    }
    Values::value_type* entry = index.Find(name.View());
    return entry ? &entry->second : nullptr;
  }
  template <typename Name, typename Value>
  void Set(Name&& name, Value&& value) {
    if (ZULUnicodeString* held = Find(name)) {
      *held = std::forward<Value>(value);
      return;
    }
    auto entry = values.emplace(std::forward<Name>(name), std::forward<Value>(value)).first;
    if (!index.IsEmpty()) {
      index.Add(&*entry);
    } else if (values.size() >= kIndexedFrom) {
      Index();
    }
  }
};

const VisQualityData::Values& VisQualityData::GetValues() const {
  static const Values empty;
  return _pairs ? _pairs->values : empty;
}

VisQualityData::Pairs& VisQualityData::_Own() {
  if (!_pairs) {
    _pairs = std::make_shared<Pairs>();
  } else if (_pairs.use_count() > 1) {
    _pairs = std::make_shared<Pairs>(*_pairs);
  } else {
    // The last holder: what the others did with the pairs before they let go comes first.
    std::atomic_thread_fence(std::memory_order_acquire);
  }
  return *_pairs;
}

int VisQualityData::GetValue(const ZULUnicodeString& name, ZULUnicodeString& value) const {
  const ZULUnicodeString* held = _pairs ? _pairs->Find(name) : nullptr;
  if (!held) return 1;
  value = *held;
  return 0;
}

bool VisQualityData::_SharesAlready(const ZULUnicodeString& name,
                                    const ZULUnicodeString& value) const {
  if (!_pairs || _pairs.use_count() == 1) return false;
  const ZULUnicodeString* held = _pairs->Find(name);
  return held && *held == value;
}

int VisQualityData::SetValue(const ZULUnicodeString& name, const ZULUnicodeString& value) {
  if (!_SharesAlready(name, value)) _Own().Set(name, value);
  return 0;
}

int VisQualityData::SetValue(ZULUnicodeString&& name, ZULUnicodeString&& value) {
  if (!_SharesAlready(name, value)) _Own().Set(std::move(name), std::move(value));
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
