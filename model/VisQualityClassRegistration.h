// VisQualityClassRegistration: makes one class creatable by name in the host's class dictionary
// while the library is loaded. Each creatable class's source (the tools classes, the reader's
// content handler) holds one namespace-scope registration: its constructor runs when the library
// is loaded and registers the factory, its destructor runs when the library is unloaded and takes
// the registration back, so the dictionary never keeps a factory of an unloaded library.
#ifndef VIS_QUALITY_CLASS_REGISTRATION_H
#define VIS_QUALITY_CLASS_REGISTRATION_H

#include "ZULFillDictionary.h"

class VisQualityClassRegistration {
 public:
  // Registers factory under className; className must outlive the registration.
  VisQualityClassRegistration(const char* className, ZULFillDictionary::Factory factory);
  // Unregisters the factory, unless the name was registered again with another one since.
  ~VisQualityClassRegistration();
  VisQualityClassRegistration(const VisQualityClassRegistration&) = delete;
  VisQualityClassRegistration& operator=(const VisQualityClassRegistration&) = delete;

 private:
  const char* _className;
  ZULFillDictionary::Factory _factory;
};

#endif
