/*
 * Stores attributes as name and value pairs in the order they were added, and answers by name or
 * by position. The lookups copy texts out and return 0 on success or -1 on failure.
 */
#include "ZULSAXAttributeList.h"

#include <utility>

ZUL_IMPLEMENT_CLASS(ZULSAXAttributeList, ZULISAXAttributes)

void ZULSAXAttributeList::Add(const ZULUnicodeString& name, const ZULUnicodeString& value) {
  _attributes.emplace_back(name, value);
}

void ZULSAXAttributeList::Add(ZULUnicodeString&& name, ZULUnicodeString&& value) {
  _attributes.emplace_back(std::move(name), std::move(value));
}

void ZULSAXAttributeList::Reserve(unsigned int count) { _attributes.reserve(count); }

void ZULSAXAttributeList::Clear() { _attributes.clear(); }

long ZULSAXAttributeList::GetValue(const ZULUnicodeString& name, ZULUnicodeString& value) const {
  // Searches from the front, so the first of two attributes with the same name wins.
  for (const auto& attribute : _attributes) {
    if (attribute.first == name) {
      value = attribute.second;
      return 0;
    }
  }
  // Like the lookups by index, a miss leaves the caller's text unchanged.
  return -1;
}

unsigned int ZULSAXAttributeList::GetLength() const {
  return static_cast<unsigned int>(_attributes.size());
}

long ZULSAXAttributeList::GetNameAt(unsigned int index, ZULUnicodeString& name) const {
  if (index >= _attributes.size()) return -1;
  name = _attributes[index].first;
  return 0;
}

long ZULSAXAttributeList::GetValueAt(unsigned int index, ZULUnicodeString& value) const {
  if (index >= _attributes.size()) return -1;
  value = _attributes[index].second;
  return 0;
}
