/*
 * Passes one name and factory pair to the host's dictionary, the destructor handing back the same
 * pair that the constructor registered.
 */
#include "VisQualityClassRegistration.h"

VisQualityClassRegistration::VisQualityClassRegistration(const char* className,
                                                         ZULFillDictionary::Factory factory)
    : _className(className), _factory(factory) {
  ZULFillDictionary::Register(_className, _factory);
}

VisQualityClassRegistration::~VisQualityClassRegistration() {
  ZULFillDictionary::Unregister(_className, _factory);
}
