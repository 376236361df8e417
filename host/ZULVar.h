// ZULVar: the host's smart handle on a reference-counted component (ZULBaseUnknown). The handles
// of the host interfaces (ZULISAXAttributes_var, ZULISAXContentHandler_var) are made from it.
//
// A handle holds one reference of its own: made from a pointer it adds a reference (the caller
// keeps its own), copying adds one, and destroying or reassigning the handle releases it. A
// handle may be null. Not thread-safe for concurrent use of one handle; the count itself is.
#ifndef ZUL_VAR_H
#define ZUL_VAR_H

#include <utility>

template <class T>
class ZULVar {
 public:
  ZULVar() = default;
  explicit ZULVar(T* object) : _object(object) { _AddRef(); }
  ZULVar(const ZULVar& other) : _object(other._object) { _AddRef(); }
  ZULVar(ZULVar&& other) noexcept : _object(std::exchange(other._object, nullptr)) {}
  ~ZULVar() { _Release(); }

  ZULVar& operator=(ZULVar other) noexcept {
    std::swap(_object, other._object);
    return *this;
  }

  T* operator->() const { return _object; }
  T& operator*() const { return *_object; }
  T* Get() const { return _object; }
  explicit operator bool() const { return _object != nullptr; }

 private:
  void _AddRef() {
    if (_object) _object->AddRef();
  }
  void _Release() {
    if (_object) _object->Release();
  }

  T* _object = nullptr;
};

#endif
