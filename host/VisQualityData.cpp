#include "VisQualityData.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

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

// A record written while other records share its pairs keeps them as the layer it stands on and
// holds only what it writes (a preset built on a base holds its own values, not the base's
// again), up to this many layers; one written over more holds what the layers above the bottom
// one hold in a single layer, so that finding a name stays within a few steps.
constexpr int kMostLayers = 4;

}  // namespace

// The pairs a record holds itself, with their index. Every one is made as the Layer below.
struct VisQualityData::Pairs {
  struct Layer;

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
    if (!index.IsEmpty()) {
      if (ZULUnicodeString* held = Find(name)) {
        *held = std::forward<Value>(value);
        return;
      }
      index.Add(&*values.emplace(std::forward<Name>(name), std::forward<Value>(value)).first);
      return;
    }
    // One search of the map finds the name or the place to insert it.
    auto place = values.lower_bound(name);
    if (place != values.end() && place->first == name) {
      place->second = std::forward<Value>(value);
      return;
    }
    values.emplace_hint(place, std::forward<Name>(name), std::forward<Value>(value));
    if (values.size() >= kIndexedFrom) Index();
  }
};

// The pairs of a record with those of the record it was written over, which its own pairs hide
// by name.
struct VisQualityData::Pairs::Layer : Pairs {
  struct Flat {};
  struct Collapse {};

  // Null for a record that holds all its pairs itself.
  const std::shared_ptr<const Layer> base;
  const int layers = 0;  // below this one
  // Every pair of a layered record, made once at the first question for all of them.
  mutable std::mutex mergedLock;
  mutable std::unique_ptr<Values> merged;

  Layer() = default;
  // Every pair of other, held by this one.
  Layer(Flat, const Layer& other) {
    values = other.Merge();
    if (values.size() >= kIndexedFrom) Index();
  }
  // A layer over under.
  explicit Layer(std::shared_ptr<const Layer> under)
      : base(std::move(under)), layers(base->layers + 1) {}
  // A layer holding what every layer of top holds, over the pairs that they all stand on.
  Layer(Collapse, const std::shared_ptr<const Layer>& top) : base(Bottom(top)), layers(1) {
    std::vector<const Layer*> above;
    for (const Layer* layer = top.get(); layer->base; layer = layer->base.get()) {
      above.push_back(layer);
    }
    // From the lowest up, so that each hides what is below it.
    for (auto layer = above.rbegin(); layer != above.rend(); ++layer) {
      for (const auto& [name, value] : (*layer)->values) values.insert_or_assign(name, value);
    }
    if (values.size() >= kIndexedFrom) Index();
  }
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  static const std::shared_ptr<const Layer>& Bottom(const std::shared_ptr<const Layer>& top) {
    return top->base ? Bottom(top->base) : top;
  }
  const Values& All() const {
    if (!base) return values;
    std::lock_guard<std::mutex> lock(mergedLock);
    if (!merged) merged = std::make_unique<Values>(Merge());
    return *merged;
  }
  // Every pair, made without keeping anything made on the way.
  Values Merge() const {
    if (!base) return values;
    Values all = base->Merge();
    for (const auto& [name, value] : values) all.insert_or_assign(name, value);
    return all;
  }
  const ZULUnicodeString* FindAny(const ZULUnicodeString& name) const {
    for (const Layer* layer = this; layer; layer = layer->base.get()) {
      if (const ZULUnicodeString* held = layer->Find(name)) return held;
    }
    return nullptr;
  }
};

const VisQualityData::Values& VisQualityData::GetValues() const {
  static const Values empty;
  return _pairs ? static_cast<const Pairs::Layer&>(*_pairs).All() : empty;
}

VisQualityData::Pairs& VisQualityData::_Own() {
  using Layer = Pairs::Layer;
  if (!_pairs) {
    _pairs = std::make_shared<Layer>();
  } else if (_pairs.use_count() > 1) {
    // Each record's pairs are made as a Layer, so the shared ones are one.
    std::shared_ptr<const Layer> shared = std::static_pointer_cast<const Layer>(_pairs);
    _pairs = shared->layers < kMostLayers ? std::make_shared<Layer>(std::move(shared))
                                          : std::make_shared<Layer>(Layer::Collapse(), shared);
  } else {
    // The last holder: what the others did with the pairs before they let go comes first.
    std::atomic_thread_fence(std::memory_order_acquire);
    // All of them were asked for: the answer given stays as it was, and this record holds its
    // pairs itself from now on.
    const Layer& own = static_cast<const Layer&>(*_pairs);
    if (own.merged) _pairs = std::make_shared<Layer>(Layer::Flat(), own);
  }
  return *_pairs;
}

int VisQualityData::GetValue(const ZULUnicodeString& name, ZULUnicodeString& value) const {
  const ZULUnicodeString* held =
      _pairs ? static_cast<const Pairs::Layer&>(*_pairs).FindAny(name) : nullptr;
  if (!held) return 1;
  value = *held;
  return 0;
}

bool VisQualityData::_SharesAlready(const ZULUnicodeString& name,
                                    const ZULUnicodeString& value) const {
  const ZULUnicodeString* held =
      _pairs ? static_cast<const Pairs::Layer&>(*_pairs).FindAny(name) : nullptr;
  return held && *held == value;
}

// A pair the record reads already is not written: a shared record stays shared, and a layer
// holds no pair that only repeats one below it.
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
