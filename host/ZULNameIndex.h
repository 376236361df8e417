// ZULNameIndex: an index by name of entries that live elsewhere and stay where they are, such as
// the nodes of an ordered map (each entry a pair whose first member is its ZULUnicodeString name):
// finding one costs the same whatever the number of entries. The quality library keeps one beside
// each of its large ordered maps, the quality record one inside a record of many pairs.
//
// Open addressing: one pointer per slot, at most half of the slots used, so an entry costs 16
// bytes or less. Entries are added, never removed; the index does not own them. Not copyable (the
// copy of what it indexes is indexed afresh). Not thread-safe for concurrent modification.
#ifndef ZUL_NAME_INDEX_H
#define ZUL_NAME_INDEX_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

template <class Entry>
class ZULNameIndex {
 public:
  ZULNameIndex() = default;
  ZULNameIndex(const ZULNameIndex&) = delete;
  ZULNameIndex& operator=(const ZULNameIndex&) = delete;

  // The entry named name, or null.
  Entry* Find(std::string_view name) const {
    if (_slots.empty()) return nullptr;
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = _Hash(name) & mask;; i = (i + 1) & mask) {
      Entry* entry = _slots[i];
      if (!entry || entry->first.View() == name) return entry;
    }
  }
  // Adds entry. REQUIRES: no entry of its name is indexed.
  void Add(Entry* entry) {
    if (2 * (_size + 1) > _slots.size()) _Resize(2 * (_size + 1));
    _Place(entry);
    ++_size;
  }
  bool IsEmpty() const { return _size == 0; }

 private:
  // A hash of name read eight bytes at a time (the last eight again, overlapping, for a longer
  // name), cheaper for short names than the standard one and as well spread in its low bits.
  static std::size_t _Hash(std::string_view name) {
    const char* bytes = name.data();
    const std::size_t size = name.size();
    std::uint64_t hash = size * 0x9E3779B97F4A7C15ull;
    const auto mix = [&hash](std::uint64_t word) {
      hash = (hash ^ word) * 0xBF58476D1CE4E5B9ull;
      hash ^= hash >> 31;
    };
    if (size >= 8) {
      for (std::size_t at = 0; at + 8 < size; at += 8) mix(_Word(bytes + at));
      mix(_Word(bytes + size - 8));
    } else {
      std::uint64_t word = 0;
      for (std::size_t at = 0; at < size; ++at) {
        word |= std::uint64_t(static_cast<unsigned char>(bytes[at])) << (8 * at);
      }
      mix(word);
    }
    hash = (hash ^ (hash >> 29)) * 0x94D049BB133111EBull;
    return static_cast<std::size_t>(hash ^ (hash >> 32));
  }
  static std::uint64_t _Word(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
  }
  // Makes room for at least count slots (a power of two) and places every entry again.
  void _Resize(std::size_t count) {
    std::size_t slots = 16;
    while (slots < count) slots *= 2;
    std::vector<Entry*> old(slots, nullptr);
    old.swap(_slots);
    for (Entry* entry : old) {
      if (entry) _Place(entry);
    }
  }
  void _Place(Entry* entry) {
    const std::size_t mask = _slots.size() - 1;
    std::size_t i = _Hash(entry->first.View()) & mask;
    while (_slots[i]) i = (i + 1) & mask;
    _slots[i] = entry;
  }

  std::vector<Entry*> _slots;
  std::size_t _size = 0;
};

#endif
