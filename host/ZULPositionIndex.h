// ZULPositionIndex: an index by name of the entries of a sequence that its owner holds (a vector
// that may move them as it grows, a deque), kept as the entries' positions: finding one costs the
// same whatever the number of entries. The quality record keeps one in a record of many pairs,
// the display texts one per direction of their translation.
//
// Open addressing: positions of four bytes, at most half of the slots used, so an entry costs 8
// to 16 bytes (ZULNameIndex, which holds pointers, twice that). Every call is given nameAt, which
// answers the name (a std::string_view) of the entry at a position; entries are added, never
// removed, and keep their names. At most 2^32 - 1 entries. Not thread-safe for concurrent
// modification.
#ifndef ZUL_POSITION_INDEX_H
#define ZUL_POSITION_INDEX_H

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ZULNameHash.h"

class ZULPositionIndex {
 public:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // The position of the entry named name, or kNone.
  template <class NameAt>
  std::size_t Find(std::string_view name, const NameAt& nameAt) const {
    if (_slots.empty()) return kNone;
    const std::size_t mask = _slots.size() - 1;
    for (std::size_t i = ZULNameHash(name) & mask;; i = (i + 1) & mask) {
      if (_slots[i] == 0) return kNone;
      if (nameAt(_slots[i] - 1) == name) return _slots[i] - 1;
    }
  }
  // Adds the entry at position. REQUIRES: no entry of its name is indexed.
  template <class NameAt>
  void Add(std::size_t position, const NameAt& nameAt) {
    if (2 * (_size + 1) > _slots.size()) {
      std::size_t count = 16;
      while (count < 2 * (_size + 1)) count *= 2;
      std::vector<std::uint32_t> old(count, 0);
      old.swap(_slots);
      for (std::uint32_t slot : old) {
        if (slot != 0) _Place(slot - 1, nameAt);
      }
    }
    _Place(position, nameAt);
    ++_size;
  }
  bool IsEmpty() const { return _size == 0; }

 private:
  template <class NameAt>
  void _Place(std::size_t position, const NameAt& nameAt) {
    const std::size_t mask = _slots.size() - 1;
    std::size_t i = ZULNameHash(nameAt(position)) & mask;
    while (_slots[i] != 0) i = (i + 1) & mask;
    _slots[i] = static_cast<std::uint32_t>(position + 1);
  }

  std::vector<std::uint32_t> _slots;
  std::size_t _size = 0;
};

#endif
