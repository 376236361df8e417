// Condition attributes that the reader reads otherwise than written, as "vqm lint" reports them
// (rule condition-attribute) on any element, section or not.
#include "VqmLintConditionAttributes.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VqmTestLintFindings_testing.h"

namespace {
TEST(VqmLintConditionAttributesTest, AConditionReadOtherwiseThanWrittenIsFoundWithTheTextMeant) {
  static const struct {
    const char* attributes;
    std::vector<std::string> expected;
  } kCases[] = {
      // Blanks around an entry, also after "!" (the piece and the entry as meant).
      {"MandatoryFeature=\"RayTracing; DLSS\"", {"condition-attribute 2:40-45 -> DLSS"}},
      {"MandatoryAlgo=\"! RayTracing\"", {"condition-attribute 2:26-38 -> !RayTracing"}},
      // A version that is no whole number: passed over, or read as its whole part.
      {"UVTMinVersion=\"v3\"", {"condition-attribute 2:11-29"}},
      {"UVTMaxVersion=\"3.5\"", {"condition-attribute 2:11-30"}},
      // "==" and "!==" in an environment test.
      {"EnvVar=\"VQM_LOW==1\"", {"condition-attribute 2:11-30 -> VQM_LOW=1"}},
      {"EnvVar=\"VQM_LOW!==1\"", {"condition-attribute 2:11-31 -> VQM_LOW!=1"}},
      // Read as written: an empty entry, blanks after a version, a value holding "=" later on.
      {"MandatoryFeature=\"RayTracing;;DLSS\" UVTMinVersion=\"3 \" EnvVar=\"VQM=a=b\"", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.attributes);
    EXPECT_EQ(LintFindings("<D>\n<GIActive " + std::string(c.attributes) + "/>\n</D>\n",
                           {"condition-attribute"}),
              c.expected);
  }
}
}  // namespace
