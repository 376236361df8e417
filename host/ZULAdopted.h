// ZULAdopted: the owner of a reference-counted component (ZULBaseUnknown and the host interfaces)
// that takes over the reference its maker handed out, where ZULVar adds one of its own. A
// component made with new or returned by a Create operation starts with one reference, the
// caller's: ZULAdopted<T> holds that one and releases it when it goes, on every path.
//
//   ZULAdopted<VisQualityParser> parser(new VisQualityParser(&tools));
//
// Move-only, as std::unique_ptr, which it is.
#ifndef ZUL_ADOPTED_H
#define ZUL_ADOPTED_H

#include <memory>

// Releases the reference of a component held by a ZULAdopted.
struct ZULReleaseReference {
  template <class T>
  void operator()(T* component) const {
    component->Release();
  }
};

template <class T>
using ZULAdopted = std::unique_ptr<T, ZULReleaseReference>;

#endif
