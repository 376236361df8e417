#include "VisQualityToolsRegistration.h"

VisQualityToolsRegistration::VisQualityToolsRegistration(const char* className,
                                                         ZULFillDictionary::Factory factory)
    : _className(className), _factory(factory) {
  ZULFillDictionary::Register(_className, _factory);
}

VisQualityToolsRegistration::~VisQualityToolsRegistration() {
  ZULFillDictionary::Unregister(_className, _factory);
}
