/*
 * Checks that support is false until declared, that names match exactly, and that features and
 * algorithms do not mix.
 */
#include "ZULRenderingCapabilities.h"

#include <gtest/gtest.h>

namespace {

// The declarations are process-wide, so each test clears them before and after itself; otherwise a
// name declared in one test would still be supported in the next.
class ZULRenderingCapabilitiesTest : public ::testing::Test {
 protected:
  ZULRenderingCapabilitiesTest() { ZULResetRenderingCapabilities(); }
  ~ZULRenderingCapabilitiesTest() override { ZULResetRenderingCapabilities(); }
};

TEST_F(ZULRenderingCapabilitiesTest, NothingIsSupportedUntilDeclared) {
  EXPECT_FALSE(IsFeatureSupported("RayTracing"));
  EXPECT_FALSE(IsAlgoSupported("SSAO"));
  EXPECT_FALSE(IsFeatureSupported(nullptr));
  EXPECT_FALSE(IsAlgoSupported(""));
}

TEST_F(ZULRenderingCapabilitiesTest, FeaturesAndAlgorithmsAreSeparateExactSets) {
  ZULSetFeatureSupported("RayTracing", true);
  ZULSetAlgoSupported("SSAO", true);
  EXPECT_TRUE(IsFeatureSupported("RayTracing"));
  EXPECT_FALSE(IsFeatureSupported("raytracing"));
  // The same name asked of the other set must stay unsupported.
  EXPECT_FALSE(IsAlgoSupported("RayTracing"));
  EXPECT_TRUE(IsAlgoSupported("SSAO"));
  EXPECT_FALSE(IsFeatureSupported("SSAO"));

  ZULSetFeatureSupported("RayTracing", false);
  EXPECT_FALSE(IsFeatureSupported("RayTracing"));
  // SSAO is still declared here, so this shows that the reset clears it.
  ZULResetRenderingCapabilities();
  EXPECT_FALSE(IsAlgoSupported("SSAO"));
}

}  // namespace
