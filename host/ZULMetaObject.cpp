/*
 * Walks the parent chain from this class upwards, comparing names by content, not by address.
 */
#include "ZULMetaObject.h"

#include <cstring>

bool ZULMetaObject::IsAKindOf(const char* className) const {
  if (!className) return false;
  for (const ZULMetaObject* meta = this; meta; meta = meta->_parent) {
    if (std::strcmp(meta->_className, className) == 0) return true;
  }
  return false;
}
