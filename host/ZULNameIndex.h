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
#include <string_view>
#include <vector>

#include "ZULNameHash.h"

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
    for (std::size_t i = ZULNameHash(name) & mask;; i = (i + 1) & mask) {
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
    std::size_t i = ZULNameHash(entry->first.View()) & mask;
    while (_slots[i]) i = (i + 1) & mask;
    _slots[i] = entry;
  }

  std::vector<Entry*> _slots;
  std::size_t _size = 0;
};

#endif
