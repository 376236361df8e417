// ZULListValZULUnicodeString: the host's ordered list of texts.
//
// Positions count from 1. Items may repeat. A plain value type: copies are independent.
#ifndef ZUL_LIST_VAL_ZUL_UNICODE_STRING_H
#define ZUL_LIST_VAL_ZUL_UNICODE_STRING_H

#include <initializer_list>
#include <utility>
#include <vector>

#include "ZULHostExport.h"
#include "ZULUnicodeString.h"

class ZUL_HOST_API ZULListValZULUnicodeString {
 public:
  // Container names, so that standard algorithms and test matchers can walk the list.
  using value_type = ZULUnicodeString;
  using const_iterator = std::vector<ZULUnicodeString>::const_iterator;

  ZULListValZULUnicodeString() = default;
  ZULListValZULUnicodeString(std::initializer_list<ZULUnicodeString> items) : _items(items) {}

  int Size() const { return static_cast<int>(_items.size()); }
  // The item at position (1 to Size()). REQUIRES: the position is in range.
  const ZULUnicodeString& operator[](int position) const { return _items[position - 1]; }
  ZULUnicodeString& operator[](int position) { return _items[position - 1]; }

  void Append(const ZULUnicodeString& item) { _items.push_back(item); }
  void Append(ZULUnicodeString&& item) { _items.push_back(std::move(item)); }
  // Makes room for count items in all, so that appending them allocates nothing more.
  void Reserve(int count) { _items.reserve(count > 0 ? static_cast<std::size_t>(count) : 0); }
  void Append(const ZULListValZULUnicodeString& other);
  // The position of the first item equal to item at or after start, or 0 when there is none.
  int Locate(const ZULUnicodeString& item, int start = 1) const;
  // Keeps the first occurrence of every item, in order; O(n log n).
  void RemoveDuplicates();
  void RemoveAll() { _items.clear(); }

  bool operator==(const ZULListValZULUnicodeString& other) const { return _items == other._items; }
  bool operator!=(const ZULListValZULUnicodeString& other) const { return _items != other._items; }

  const_iterator begin() const { return _items.begin(); }
  const_iterator end() const { return _items.end(); }

 private:
  std::vector<ZULUnicodeString> _items;
};

#endif
