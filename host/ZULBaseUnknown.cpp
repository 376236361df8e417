/*
 * Counts references atomically, deletes the object on the last Release and allocates without
 * throwing.
 */
#include "ZULBaseUnknown.h"

#include <new>

unsigned long ZULBaseUnknown::AddRef() { return ++_refCount; }

unsigned long ZULBaseUnknown::Release() {
  // Kept in a local, because the member is gone after the delete.
  unsigned long count = --_refCount;
  if (count == 0) delete this;
  return count;
}

bool ZULBaseUnknown::TryAddRef() {
  unsigned long count = _refCount.load();
  while (count > 0) {
    // A failed exchange reloads count, so the loop retries with the current value and gives up at
    // 0.
    if (_refCount.compare_exchange_weak(count, count + 1)) return true;
  }
  return false;
}

void* ZULBaseUnknown::operator new(std::size_t size) noexcept {
  return ::operator new(size, std::nothrow);
}

void ZULBaseUnknown::operator delete(void* storage) noexcept { ::operator delete(storage); }

const ZULMetaObject* ZULBaseUnknown::MetaObject() {
  static const ZULMetaObject meta("ZULBaseUnknown", nullptr, 1, "ZULNull");
  return &meta;
}

const ZULMetaObject* ZULBaseUnknown::GetMetaObject() const { return MetaObject(); }
