// ZULMetaObject: the host object model's description of one class: its name, its parent's
// description, and the registration details that come with it. Each class makes its meta object
// once, on first use (thread-safe function-local static), and keeps it for the process.
#ifndef ZUL_META_OBJECT_H
#define ZUL_META_OBJECT_H

#include "ZULHostExport.h"

class ZUL_HOST_API ZULMetaObject {
 public:
  ZULMetaObject(const char* className, const ZULMetaObject* parent, int classType = 1,
                const char* frameworkName = "ZULNull")
      : _className(className),
        _parent(parent),
        _classType(classType),
        _frameworkName(frameworkName) {}

  const char* GetClassName() const { return _className; }
  const ZULMetaObject* GetParent() const { return _parent; }
  int GetClassType() const { return _classType; }
  const char* GetFrameworkName() const { return _frameworkName; }

  // True when this class or one of its bases is named className.
  bool IsAKindOf(const char* className) const;

 private:
  const char* _className;
  const ZULMetaObject* _parent;
  int _classType;
  const char* _frameworkName;
};

// Declares the object-model queries of a class derived from ZULBaseUnknown.
#define ZUL_DECLARE_CLASS                              \
 public:                                               \
  static const ZULMetaObject* MetaObject();            \
  const ZULMetaObject* GetMetaObject() const override; \
                                                       \
 private:

// Defines them: Class is known by its own name, with Base's meta object as parent.
#define ZUL_IMPLEMENT_CLASS(Class, Base)                                       \
  const ZULMetaObject* Class::MetaObject() {                                   \
    static const ZULMetaObject meta(#Class, Base::MetaObject(), 1, "ZULNull"); \
    return &meta;                                                              \
  }                                                                            \
  const ZULMetaObject* Class::GetMetaObject() const { return Class::MetaObject(); }

#endif
