#include "ZULListValZULUnicodeString.h"

#include <algorithm>
#include <numeric>

void ZULListValZULUnicodeString::Append(const ZULListValZULUnicodeString& other) {
  _items.insert(_items.end(), other._items.begin(), other._items.end());
}

int ZULListValZULUnicodeString::Locate(const ZULUnicodeString& item, int start) const {
  for (size_t i = start < 1 ? 0 : static_cast<size_t>(start - 1); i < _items.size(); ++i) {
    if (_items[i] == item) return static_cast<int>(i + 1);
  }
  return 0;
}

void ZULListValZULUnicodeString::RemoveDuplicates() {
  // Sort positions by item (stable, so equal items keep their order), mark every later copy,
  // then keep the unmarked items in their original order.
  std::vector<size_t> order(_items.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [this](size_t a, size_t b) { return _items[a] < _items[b]; });
  std::vector<bool> duplicate(_items.size(), false);
  for (size_t i = 1; i < order.size(); ++i) {
    if (_items[order[i]] == _items[order[i - 1]]) duplicate[order[i]] = true;
  }
  std::vector<ZULUnicodeString> kept;
  kept.reserve(_items.size());
  for (size_t i = 0; i < _items.size(); ++i) {
    if (!duplicate[i]) kept.push_back(std::move(_items[i]));
  }
  _items.swap(kept);
}
