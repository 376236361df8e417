/*
 * Checks the registry behind GetTools through the life of tools objects: construction makes an
 * object findable under its render mode, destruction takes it out again. The registry is
 * process-wide, so each test must leave no object of kMode behind; the null expectations in the
 * other tests rely on that.
 */
#include "VisQualityTools.h"

#include <gtest/gtest.h>

namespace {
// Render mode 4 is used here only; objects are stack-held and end with their test.
constexpr VisQuality::RenderMode kMode = VisQuality::RenderModeGIStatic;

TEST(VisQualityToolsTest, KeepsNameAndRenderModeAndAnswersItsClass) {
  VisQualityTools tools("SomeModeTools", kMode);
  EXPECT_EQ(tools.GetName(), ZULString("SomeModeTools"));
  EXPECT_EQ(tools.GetRenderMode(), kMode);
  EXPECT_STREQ(tools.IsA(), "VisQualityTools");
  EXPECT_TRUE(tools.IsAKindOf("ZULCommand"));
  EXPECT_TRUE(tools.IsAKindOf("ZULBaseUnknown"));
  EXPECT_EQ(VisQualityTools::MetaObject()->GetParent(), ZULCommand::MetaObject());
}

TEST(VisQualityToolsTest, GetToolsAnswersTheObjectOfItsModeOnly) {
  EXPECT_EQ(VisQualityTools::GetTools(kMode), nullptr);
  {
    VisQualityTools tools("T", kMode);
    EXPECT_EQ(VisQualityTools::GetTools(kMode), &tools);
    EXPECT_EQ(VisQualityTools::GetTools(VisQuality::RenderModeNone), nullptr);
  }
  EXPECT_EQ(VisQualityTools::GetTools(kMode), nullptr);
}

TEST(VisQualityToolsTest, LastConstructedAnswersUntilDestroyed) {
  VisQualityTools first("First", kMode);
  {
    VisQualityTools second("Second", kMode);
    EXPECT_EQ(VisQualityTools::GetTools(kMode), &second);
  }
  // The search runs from the newest end, so with second gone it reaches first.
  EXPECT_EQ(VisQualityTools::GetTools(kMode), &first);
}

TEST(VisQualityToolsTest, ReleaseOfTheLastReferenceUnregisters) {
  auto* tools = new VisQualityTools("Heap", kMode);
  ASSERT_NE(tools, nullptr);
  EXPECT_EQ(VisQualityTools::GetTools(kMode), tools);
  // The count is 1 after new, so this Release deletes the object; afterwards tools must not be
  // dereferenced.
  tools->Release();
  EXPECT_EQ(VisQualityTools::GetTools(kMode), nullptr);
}
}  // namespace
