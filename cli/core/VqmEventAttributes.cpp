/*
 * Copies the attributes of a list that holds no views, and looks them up by a linear search in
 * which the first match wins.
 */
#include "VqmEventAttributes.h"

void VqmEventAttributes::_Copy(const ZULISAXAttributes& list) {
  const unsigned int count = list.GetLength();
  _copies.reserve(count);
  for (unsigned int i = 0; i < count; ++i) {
    ZULUnicodeString name;
    ZULUnicodeString value;
    if (list.GetNameAt(i, name) < 0) continue;
    list.GetValueAt(i, value);
    _copies.emplace_back(name.ToStdString(), value.ToStdString());
  }
  // Viewed only after all copies are in place: a short text lies inside its string object, which
  // moves when the vector grows.
  for (const auto& [name, value] : _copies) _copied.emplace_back(name, value);
}

const std::string_view* VqmEventAttributes::_FindCopied(std::string_view name) const {
  for (const auto& [key, value] : _copied) {
    if (key == name) return &value;
  }
  return nullptr;
}

std::string VqmEventAttributes::Get(std::string_view name) const {
  const std::string_view* value = Find(name);
  return value ? std::string(*value) : std::string();
}
