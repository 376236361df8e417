// ZULBaseUnknown: the host object model's reference-counted component base.
//
// An object starts with one reference, held by whoever created it; Release destroys it when the
// last reference goes. Objects are allocated with the host allocator: operator new answers null
// when no memory is left (the new-expression then yields null instead of throwing).
// Each class answers the class queries from its meta object (ZUL_DECLARE_CLASS and
// ZUL_IMPLEMENT_CLASS in ZULMetaObject.h). The reference count is atomic; everything else is
// the derived class's business.
#ifndef ZUL_BASE_UNKNOWN_H
#define ZUL_BASE_UNKNOWN_H

#include <atomic>
#include <cstddef>

#include "ZULHostExport.h"
#include "ZULMetaObject.h"

class ZUL_HOST_API ZULBaseUnknown {
 public:
  ZULBaseUnknown() = default;
  ZULBaseUnknown(const ZULBaseUnknown&) = delete;
  ZULBaseUnknown& operator=(const ZULBaseUnknown&) = delete;
  virtual ~ZULBaseUnknown() = default;

  // Adds a reference; answers the new count.
  unsigned long AddRef();
  // Drops a reference and destroys the object at zero; answers the new count.
  unsigned long Release();
  // Adds a reference unless the last one is gone (the object is being destroyed); true if added.
  bool TryAddRef();
  // True once the last reference is gone: the object is being destroyed.
  bool IsReleased() const { return _refCount.load() == 0; }

  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* storage) noexcept;

  static const ZULMetaObject* MetaObject();
  virtual const ZULMetaObject* GetMetaObject() const;
  // The class name of the object's own class.
  const char* IsA() const { return GetMetaObject()->GetClassName(); }
  // True when the object's class or one of its bases is named className.
  bool IsAKindOf(const char* className) const { return GetMetaObject()->IsAKindOf(className); }

 private:
  std::atomic<unsigned long> _refCount{1};
};

#endif
