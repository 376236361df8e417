// VisQualityDefinitionHost: the base fixture of the tests that read definitions, test-only and
// never installed. It gives every reading the same host: the fixtures of definition/testdata as
// the graphic path, no recorder, an NVIDIA T1000 with ray tracing and SSAO, version 5 of the
// quality manager, an empty store of quality choices and the "C" locale; it puts the host back to
// its defaults afterwards. Fixtures deriving from it clear and set their own environment variables.
#ifndef VIS_QUALITY_DEFINITION_HOST_TESTING_H
#define VIS_QUALITY_DEFINITION_HOST_TESTING_H

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "VisQualityRepository.h"
#include "ZULAdopted.h"
#include "ZULBaseUnknown.h"
#include "ZULGraphicCard.h"
#include "ZULHostSituation.h"
#include "ZULISAXAttributes.h"
#include "ZULRecord.h"
#include "ZULRenderingCapabilities.h"
#include "ZULSAXAttributeList.h"
#include "ZULVisBaseEnv.h"

class VisQualityDefinitionHost : public ::testing::Test {
 public:
  // The attribute list of a start tag, holding attributes in their order.
  static ZULISAXAttributes_var Attributes(
      std::initializer_list<std::pair<const char*, const char*>> attributes) {
    auto* list = new ZULSAXAttributeList();
    for (const auto& attribute : attributes) list->Add(attribute.first, attribute.second);
    ZULISAXAttributes_var handle(list);
    list->Release();
    return handle;
  }

 protected:
  VisQualityDefinitionHost() {
    ZULHostSituation::Reset();
    Situation().Apply();
    std::setlocale(LC_ALL, "C");
  }
  ~VisQualityDefinitionHost() override {
    ZULHostSituation::Reset();
    std::setlocale(LC_ALL, "C");
  }

 public:
  // The host of the definition tests: their test data, a graphics device of a known vendor, one
  // feature and one algorithm supported, manager version 5.
  static ZULHostSituation Situation() {
    ZULHostSituation situation;
    situation.graphicPath = VQM_SOURCE_DIR "/definition/testdata";
    situation.gpuName = "NVIDIA T1000 8GB";
    situation.gpuVendorId = VendorNVIDIA;
    situation.features = {"RayTracing"};
    situation.algorithms = {"SSAO"};
    situation.managerVersion = 5;
    return situation;
  }
};

#endif  // VIS_QUALITY_DEFINITION_HOST_TESTING_H
