/*
 * Drives the creation function to each of its answers, 0 and -1 to -4, and uses the controller it
 * hands out. The controller class keeps static state that outlives a test, such as set values and
 * the creation-failure switch, so the fixture calls Reset before and after each test.
 */
#include "ZULInstantiateComponent.h"

#include <gtest/gtest.h>

#include "ZULIVizVisualizationSettingAtt.h"
#include "ZULVizVisualizationSettingCtrl.h"

namespace {

class ZULInstantiateComponentTest : public ::testing::Test {
 protected:
  ZULInstantiateComponentTest() { ZULVizVisualizationSettingCtrl::Reset(); }
  ~ZULInstantiateComponentTest() override { ZULVizVisualizationSettingCtrl::Reset(); }
};

TEST_F(ZULInstantiateComponentTest, RefusesUnknownNamesAndNullArgumentsWithANullResult) {
  static const struct {
    const char* component;
    const char* iid;
    int want;
  } kCases[] = {
      {"ZULVizVisualizationSettingCtrlX", IID_ZULIVizVisualizationSettingAtt, -1},
      {"zulvizvisualizationsettingctrl", IID_ZULIVizVisualizationSettingAtt, -1},
      {"ZULVizVisualizationSettingCtrl", "ZULIUnknownInterface", -2},
      {nullptr, IID_ZULIVizVisualizationSettingAtt, -4},
      {"ZULVizVisualizationSettingCtrl", nullptr, -4},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.component != nullptr ? c.component : "(null)");
    // out starts at a non-null address, so the null check below proves that the function itself
    // cleared it.
    int dummy = 0;
    void* out = &dummy;
    EXPECT_EQ(ZULInstantiateComponent(c.component, c.iid, &out), c.want);
    EXPECT_EQ(out, nullptr);
  }
  EXPECT_EQ(ZULInstantiateComponent("ZULVizVisualizationSettingCtrl",
                                    IID_ZULIVizVisualizationSettingAtt, nullptr),
            -4);
}

TEST_F(ZULInstantiateComponentTest, GivesAControllerThatAnswersTheHostState) {
  ZULVizVisualizationSettingCtrl::SetValue(ZULVizVisualizationSettingCtrl::AAFactor, 6);
  // The count is compared with its value before creation, not with a fixed number; that one
  // Release brings it back shows that the caller held the only reference.
  const int before = ZULVizVisualizationSettingCtrl::GetInstanceCount();
  void* out = nullptr;
  ASSERT_EQ(ZULInstantiateComponent("ZULVizVisualizationSettingCtrl",
                                    IID_ZULIVizVisualizationSettingAtt, &out),
            0);
  ASSERT_NE(out, nullptr);
  // The cast names the same interface type whose pointer the function stored in the void*, which
  // is what makes the cast back valid.
  auto* controller = static_cast<ZULIVizVisualizationSettingAtt*>(out);
  int code = 0;
  EXPECT_EQ(controller->GetAAFactor(code), 0);
  EXPECT_EQ(code, 6);
  controller->Release();
  EXPECT_EQ(ZULVizVisualizationSettingCtrl::GetInstanceCount(), before);
}

TEST_F(ZULInstantiateComponentTest, FailsWhenTheEmbeddingProgramMakesCreationFail) {
  ZULVizVisualizationSettingCtrl::SetCreationFailure(true);
  void* out = nullptr;
  EXPECT_EQ(ZULInstantiateComponent("ZULVizVisualizationSettingCtrl",
                                    IID_ZULIVizVisualizationSettingAtt, &out),
            -3);
  EXPECT_EQ(out, nullptr);
}

}  // namespace
