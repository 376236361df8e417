/*
 * Checks through a real support that both shadow modes reach the letter's shadows record with one
 * log entry, and that a null support is tolerated.
 */
#include "VisCustomizeShadows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ZULSupport.h"

namespace {

TEST(VisCustomizeShadowsTest, SetsTheModesOfTheSupportsShadowsRecord) {
  std::vector<std::string> log;
  ZULSupport support(log);
  VisCustomizeShadows::CustomizeShadowFiltering(&support, VisCustomizeShadows::Filtering::Soft,
                                                VisCustomizeShadows::Quality::High);
  const VisShadowsInfo shadows = support.GetLetter()->GetShadowsInfo();
  EXPECT_EQ(shadows.filtering, VisCustomizeShadows::Filtering::Soft);
  EXPECT_EQ(shadows.quality, VisCustomizeShadows::Quality::High);
  ASSERT_EQ(log.size(), 1u);
  // The log writes the modes as their enum numbers: Soft is 1, High is 2.
  EXPECT_EQ(log[0], "CustomizeShadowFiltering(1, 2)");
}

TEST(VisCustomizeShadowsTest, IgnoresANullSupport) {
  // Passes by returning without a crash, as no support exists to inspect.
  VisCustomizeShadows::CustomizeShadowFiltering(nullptr, VisCustomizeShadows::Filtering::Soft,
                                                VisCustomizeShadows::Quality::High);
}

}  // namespace
