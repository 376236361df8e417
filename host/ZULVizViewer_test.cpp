/*
 * Drives a viewer through its public calls and checks both the values it keeps and the log it
 * writes. The log test mixes calls on the viewer, its support and its letter under a German
 * locale, so it covers order and number format together.
 */
#include "ZULVizViewer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>

#include "VisQualityServices.h"

namespace {

using ::testing::ElementsAre;

class ZULVizViewerTest : public ::testing::Test {
 protected:
  // setlocale changes the whole process, so the fixture returns to "C" before and after each test;
  // otherwise the German locale would leak into later ones.
  ZULVizViewerTest() { std::setlocale(LC_ALL, "C"); }
  ~ZULVizViewerTest() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(ZULVizViewerTest, HasACallbackManagerOnlyWhenMadeWithOne) {
  ZULVizViewer with(true);
  ZULVizViewer without(false);
  EXPECT_NE(with.GetCallbackManager(), nullptr);
  EXPECT_EQ(without.GetCallbackManager(), nullptr);
  EXPECT_STREQ(ZULVizViewer::VIEWER_QUALITY_CHANGED(), "VIEWER_QUALITY_CHANGED");
}

TEST_F(ZULVizViewerTest, ViewerSupportAndLetterShareOneCallLog) {
  // German writes 0.5 with a decimal comma, while the entries expected below keep the point.
  // Without the locale the test would prove nothing about that, hence the assertion.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "locale de_DE.UTF-8 is missing (scripts/locale.sh makes it)";
  ZULVizViewer viewer(true);
  // The three objects take turns, so separate logs joined afterwards could not give the expected
  // order.
  viewer.GetSupport()->GetLetter()->LockModifiedPresetEvent(true);
  viewer.SetStaticQuality(0.5f, 3);
  viewer.GetSupport()->InvalidInfiniteEnv(1);
  viewer.SetDynamicQuality(0.25f, 12);
  viewer.GetSupport()->SetUpdatePassAlgoFlag(1);
  viewer.Redraw();

  EXPECT_THAT(viewer.GetCalls(),
              ElementsAre("LockModifiedPresetEvent(true)", "SetStaticQuality(0.5, 3)",
                          "InvalidInfiniteEnv(1)", "SetDynamicQuality(0.25, 12)",
                          "SetUpdatePassAlgoFlag(1)", "Redraw()"));
  EXPECT_EQ(viewer.GetStaticQualityValue(), 0.5f);
  EXPECT_EQ(viewer.GetStaticQualityLevel(), 3);
  EXPECT_EQ(viewer.GetDynamicQualityValue(), 0.25f);
  EXPECT_EQ(viewer.GetDynamicQualityLevel(), 12);
  EXPECT_EQ(viewer.GetSupport()->GetUpdatePassAlgoFlag(), 1);
  EXPECT_EQ(viewer.GetSupport()->GetInfiniteEnvInvalid(), 1);
  EXPECT_EQ(viewer.GetRedrawCount(), 1);
  viewer.ClearCalls();
  EXPECT_TRUE(viewer.GetCalls().empty());
}

TEST_F(ZULVizViewerTest, VirtualRealityModeIsWhatTheEmbeddingProgramSet) {
  ZULVizViewer viewer(false);
  EXPECT_FALSE(VisQualityServices::IsInVirtualRealityMode(&viewer));
  viewer.SetInVirtualReality(true);
  EXPECT_TRUE(VisQualityServices::IsInVirtualRealityMode(&viewer));
  // A null viewer counts as outside virtual reality.
  EXPECT_FALSE(VisQualityServices::IsInVirtualRealityMode(nullptr));
}

}  // namespace
