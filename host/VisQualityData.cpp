#include "VisQualityData.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "ZULNameIndex.h"
#include "ZULPositionIndex.h"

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

// From this many pairs on, a record keeps an index of its names; below it a scan is as quick.
constexpr std::size_t kIndexedFrom = 32;
// From this many pairs on, a record's room grows by an eighth.
constexpr std::size_t kSlowGrowthFrom = 256;

// A record written while other records share its pairs keeps them as the layer it stands on and
// holds only what it writes (a preset built on a base holds its own values, not the base's
// again), up to this many layers; one written over more holds what the layers above the bottom
// one hold in a single layer, so that finding a name stays within a few steps.
constexpr int kMostLayers = 4;

// Serialises the making of the ordered maps that GetValues answers, which is rare.
std::mutex& MapsLock() {
  static std::mutex lock;
  return lock;
}

}  // namespace

// The record's pairs as the class names them: the ordered map that GetValues answers, made at
// its first call, and an index that stays empty. Every one is made as the Layer below, which
// holds the pairs.
struct VisQualityData::Pairs {
  struct Layer;

  Values values;
  ZULNameIndex<Values::value_type> index;
};

// The pairs a record holds itself, in the order of their first writing, over the pairs of the
// record it was written over, which its own hide by name. Copies of a record share one. A pair
// costs its two texts and, from kIndexedFrom pairs on, an index slot or two of four bytes; the
// ordered map is made only when asked for, and then written with the record.
struct VisQualityData::Pairs::Layer : Pairs {
  using Entry = std::pair<ZULUnicodeString, ZULUnicodeString>;
  struct Collapse {};
  static constexpr std::size_t kNone = ZULPositionIndex::kNone;

  std::vector<Entry> entries;
  // From kIndexedFrom pairs on; below it a scan is as quick.
  ZULPositionIndex positions;
  // Null for a record that holds all its pairs itself.
  const std::shared_ptr<const Layer> base;
  const int layers = 0;  // below this one
  // Set once values holds every pair, ordered by name; values is written with the record then.
  mutable std::atomic<bool> ordered{false};

  Layer() = default;
  // A layer over under.
  explicit Layer(std::shared_ptr<const Layer> under)
      : base(std::move(under)), layers(base->layers + 1) {}
  // A layer holding what every layer of top holds, over the pairs that they all stand on.
  Layer(Collapse, const std::shared_ptr<const Layer>& top) : base(Bottom(top)), layers(1) {
    std::vector<const Layer*> above;
    std::size_t most = 0;  // the pairs of the layers, when no name is held by two of them
    for (const Layer* layer = top.get(); layer->base; layer = layer->base.get()) {
      above.push_back(layer);
      most += layer->entries.size();
    }
    // Room for them all at once, then the room a record of the pairs held would have: the pairs
    // move twice, where growing by an eighth would move them a few dozen times.
    entries.reserve(most);
    // From the lowest up, so that each hides what is below it.
    for (auto layer = above.rbegin(); layer != above.rend(); ++layer) {
      for (const Entry& entry : (*layer)->entries) Set(entry.first, entry.second);
    }
    if (entries.capacity() > Grown(entries.size())) {
      std::vector<Entry> held;
      held.reserve(Grown(entries.size()));
      std::move(entries.begin(), entries.end(), std::back_inserter(held));
      entries.swap(held);
    }
  }
  Layer(const Layer&) = delete;
  Layer& operator=(const Layer&) = delete;

  static const std::shared_ptr<const Layer>& Bottom(const std::shared_ptr<const Layer>& top) {
    return top->base ? Bottom(top->base) : top;
  }
  // The room for more than count pairs: by half while few, by an eighth from kSlowGrowthFrom on,
  // so that a large record holds few pairs' room that it does not use; moving a pair costs little.
  static std::size_t Grown(std::size_t count) {
    return count + (count < kSlowGrowthFrom ? count / 2 + 4 : count / 8);
  }
  std::string_view NameAt(std::size_t position) const { return entries[position].first.View(); }

  // The position of name in entries, or kNone.
  std::size_t Position(const ZULUnicodeString& name) const {
    if (positions.IsEmpty()) {
      for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].first == name) return i;
      }
      return kNone;
    }
    return positions.Find(name.View(), [this](std::size_t i) { return NameAt(i); });
  }
  template <typename Name, typename Value>
  void Set(Name&& name, Value&& value) {
    Put(Position(name), std::forward<Name>(name), std::forward<Value>(value));
  }
  // Writes value under name, which is at position held of entries (kNone: not there).
  template <typename Name, typename Value>
  void Put(std::size_t held, Name&& name, Value&& value) {
    if (ordered.load(std::memory_order_relaxed)) values.insert_or_assign(name, value);
    if (held != kNone) {
      entries[held].second = std::forward<Value>(value);
      return;
    }
    if (entries.size() == entries.capacity()) entries.reserve(Grown(entries.size()));
    entries.emplace_back(std::forward<Name>(name), std::forward<Value>(value));
    const auto nameAt = [this](std::size_t i) { return NameAt(i); };
    if (!positions.IsEmpty()) {
      positions.Add(entries.size() - 1, nameAt);
    } else if (entries.size() == kIndexedFrom) {
      for (std::size_t i = 0; i < entries.size(); ++i) positions.Add(i, nameAt);
    }
  }

  const Values& All() const {
    if (ordered.load(std::memory_order_acquire)) return values;
    std::lock_guard<std::mutex> lock(MapsLock());
    if (!ordered.load(std::memory_order_relaxed)) {
      // Made once, while no other thread reads it; values is the class's own member.
      const_cast<Values&>(values) = Merge();
      ordered.store(true, std::memory_order_release);
    }
    return values;
  }
  // Every pair, made without keeping anything made on the way.
  Values Merge() const {
    Values merged = base ? base->Merge() : Values();
    for (const Entry& entry : entries) merged.insert_or_assign(entry.first, entry.second);
    return merged;
  }
  // Writes value under name in record unless the record reads it already: a shared record stays
  // shared, and a layer holds no pair that only repeats one below it. The search of the record's
  // own pairs that answers whether it reads the pair already also places the writing.
  template <typename Name, typename Value>
  static void Write(VisQualityData& record, Name&& name, Value&& value) {
    if (record._pairs) {
      auto& top = static_cast<Layer&>(*record._pairs);
      const std::size_t held = top.Position(name);
      const ZULUnicodeString* read = held != kNone ? &top.entries[held].second
                                     : top.base    ? top.base->FindAny(name)
                                                   : nullptr;
      if (read && *read == value) return;
      if (record._pairs.use_count() == 1) {
        // The last holder: what the others did with the pairs before they let go comes first.
        std::atomic_thread_fence(std::memory_order_acquire);
        top.Put(held, std::forward<Name>(name), std::forward<Value>(value));
        return;
      }
    }
    static_cast<Layer&>(record._Own()).Set(std::forward<Name>(name), std::forward<Value>(value));
  }
  const ZULUnicodeString* FindAny(const ZULUnicodeString& name) const {
    for (const Layer* layer = this; layer; layer = layer->base.get()) {
      const std::size_t held = layer->Position(name);
      if (held != kNone) return &layer->entries[held].second;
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

int VisQualityData::SetValue(const ZULUnicodeString& name, const ZULUnicodeString& value) {
  Pairs::Layer::Write(*this, name, value);
  return 0;
}

int VisQualityData::SetValue(ZULUnicodeString&& name, ZULUnicodeString&& value) {
  Pairs::Layer::Write(*this, std::move(name), std::move(value));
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
