// ZULFillDictionary: the host object model's class dictionary, from class name to factory.
//
// A plugin library registers its creatable classes when it is loaded and takes the registrations
// back when it is unloaded, so a name whose library is gone can no longer be created. A factory
// receives one pointer, which it may ignore, and answers the new object (a ZULBaseUnknown*) as an
// untyped pointer, or null. Thread-safe: every operation takes the dictionary's lock; the
// factory itself runs outside it. The dictionary lives until the process ends.
#ifndef ZUL_FILL_DICTIONARY_H
#define ZUL_FILL_DICTIONARY_H

#include "ZULHostExport.h"

class ZUL_HOST_API ZULFillDictionary {
 public:
  using Factory = void* (*)(void*);

  // Makes className creatable with factory, replacing an earlier factory of that name; answers 0,
  // or 1 for a null name or factory.
  static int Register(const char* className, Factory factory);
  // Answers what the factory of className gives for a null argument, or null for an unknown name.
  static void* Create(const char* className);
  // Forgets className when it is still registered with factory; a later registration stays.
  static void Unregister(const char* className, Factory factory);
};

#endif
