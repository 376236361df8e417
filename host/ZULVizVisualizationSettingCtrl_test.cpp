/*
 * Checks the controller through its static setters and its getters, which meet in one process-wide
 * state. The fixture therefore resets that state around each test and creates a controller only
 * when a test first asks for it. The cases cover unset settings, matching and mismatched types,
 * forced failures, reset and reference counting.
 */
#include "ZULVizVisualizationSettingCtrl.h"

#include <gtest/gtest.h>

namespace {

using Ctrl = ZULVizVisualizationSettingCtrl;

class ZULVizVisualizationSettingCtrlTest : public ::testing::Test {
 protected:
  ZULVizVisualizationSettingCtrlTest() { Ctrl::Reset(); }
  ~ZULVizVisualizationSettingCtrlTest() override {
    // The fixture owns the one reference from Create and gives it back here; tests that never
    // called Controller have none.
    if (_ctrl != nullptr) _ctrl->Release();
    Ctrl::Reset();
  }

  // Created on first use, so a test can change the creation flag beforehand. The result is
  // dereferenced unchecked, so creation must be allowed at that point.
  Ctrl& Controller() {
    if (_ctrl == nullptr) _ctrl = Ctrl::Create();
    return *_ctrl;
  }

 private:
  Ctrl* _ctrl = nullptr;
};

TEST_F(ZULVizVisualizationSettingCtrlTest, EveryGetterFailsUntilItsSettingIsSet) {
  Ctrl& ctrl = Controller();
  ZULSettingInfo info;
  // Recognizable starting values: the checks at the end show that a failed getter leaves its
  // output as it was.
  info.level = 7;
  unsigned int size = 9;
  float lod = 9.0f;
  int code = 9;
  bool flag = true;
  EXPECT_LT(ctrl.GetCullingMinPixelSizeInfo(info), 0);
  EXPECT_LT(ctrl.GetCullingMinPixelSize(size), 0);
  EXPECT_LT(ctrl.GetLODQuality(lod), 0);
  EXPECT_LT(ctrl.GetAAFactor(code), 0);
  EXPECT_LT(ctrl.GetAAOnAmbientOcclusion(flag), 0);
  EXPECT_LT(ctrl.GetTransparencyModeInfo(info), 0);
  EXPECT_LT(ctrl.GetDynamicAA(flag), 0);
  EXPECT_LT(ctrl.GetDynamicOutlineInfo(info), 0);
  EXPECT_EQ(info.level, 7);
  EXPECT_EQ(size, 9u);
  EXPECT_EQ(lod, 9.0f);
  EXPECT_EQ(code, 9);
  EXPECT_TRUE(flag);
}

TEST_F(ZULVizVisualizationSettingCtrlTest, GettersAnswerWhatWasSetForTheirOwnSettingOnly) {
  // Four settings of four value types are filled, and only TransparencyMode gets an info as well.
  Ctrl::SetInfo(Ctrl::TransparencyMode, ZULSettingInfo{1, 0, 3});
  Ctrl::SetValue(Ctrl::TransparencyMode, 4);
  Ctrl::SetValue(Ctrl::DynamicCullingMinPixelSize, 12u);
  Ctrl::SetValue(Ctrl::DynamicLODQuality, 0.25f);
  Ctrl::SetValue(Ctrl::DynamicOutline, true);
  Ctrl& ctrl = Controller();

  ZULSettingInfo info;
  ASSERT_EQ(ctrl.GetTransparencyModeInfo(info), 0);
  EXPECT_EQ(info.lockMark, 1);
  EXPECT_EQ(info.secondMark, 0);
  EXPECT_EQ(info.level, 3);
  int code = 0;
  ASSERT_EQ(ctrl.GetTransparencyMode(code), 0);
  EXPECT_EQ(code, 4);
  unsigned int size = 0;
  EXPECT_EQ(ctrl.GetDynamicCullingMinPixelSize(size), 0);
  EXPECT_EQ(size, 12u);
  // The static counterpart is a separate entry, so 12 set for the dynamic size must not show up
  // here.
  EXPECT_LT(ctrl.GetCullingMinPixelSize(size), 0);
  float lod = 0.0f;
  EXPECT_EQ(ctrl.GetDynamicLODQuality(lod), 0);
  EXPECT_EQ(lod, 0.25f);
  EXPECT_LT(ctrl.GetLODQuality(lod), 0);
  bool outline = false;
  EXPECT_EQ(ctrl.GetDynamicOutline(outline), 0);
  EXPECT_TRUE(outline);
  // A value alone does not make the info getter succeed.
  EXPECT_LT(ctrl.GetDynamicOutlineInfo(info), 0);
}

TEST_F(ZULVizVisualizationSettingCtrlTest, AValueOfAnotherTypeThanTheGettersFails) {
  // The variant keeps the setter's type, so 5 is not turned into 5u, nor true into 1 for AAFactor.
  Ctrl::SetValue(Ctrl::CullingMinPixelSize, 5);  // int, where the getter reads unsigned
  Ctrl::SetValue(Ctrl::AAFactor, true);
  unsigned int size = 1;
  int code = 1;
  EXPECT_LT(Controller().GetCullingMinPixelSize(size), 0);
  EXPECT_LT(Controller().GetAAFactor(code), 0);
  EXPECT_EQ(size, 1u);
  EXPECT_EQ(code, 1);
}

// The masks 0 to 3 cover each combination of the two getters.
TEST_F(ZULVizVisualizationSettingCtrlTest, FailuresHitTheNamedGettersUntilCleared) {
  static const struct {
    int getters;
    bool infoFails;
    bool valueFails;
  } kCases[] = {
      {0, false, false},
      {Ctrl::InfoGetter, true, false},
      {Ctrl::ValueGetter, false, true},
      {Ctrl::InfoGetter | Ctrl::ValueGetter, true, true},
  };
  // Set once before the loop, since SetFailure leaves info and value alone. With mask 0 both
  // getters must succeed, so later failures come from the mask.
  Ctrl::SetInfo(Ctrl::LODQuality, ZULSettingInfo{0, 1, -1});
  Ctrl::SetValue(Ctrl::LODQuality, 0.5f);
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.getters);
    // Each call replaces the previous mask, so going from 1 to 2 makes the info getter answer
    // again.
    Ctrl::SetFailure(Ctrl::LODQuality, c.getters);
    ZULSettingInfo info;
    float lod = 0.0f;
    EXPECT_EQ(Controller().GetLODQualityInfo(info) < 0, c.infoFails);
    EXPECT_EQ(Controller().GetLODQuality(lod) < 0, c.valueFails);
  }
}

TEST_F(ZULVizVisualizationSettingCtrlTest, ResetForgetsValuesInfosFailuresAndCreationFailure) {
  Ctrl::SetInfo(Ctrl::AAFactor, ZULSettingInfo{0, 0, 0});
  Ctrl::SetValue(Ctrl::AAFactor, 2);
  Ctrl::SetCreationFailure(true);
  // Calls Create directly, because Controller would dereference the null.
  EXPECT_EQ(Ctrl::Create(), nullptr);
  Ctrl::Reset();
  ZULSettingInfo info;
  int code = 0;
  // Getting a controller here also proves that Reset allowed creation again.
  EXPECT_LT(Controller().GetAAFactorInfo(info), 0);
  EXPECT_LT(Controller().GetAAFactor(code), 0);
}

TEST_F(ZULVizVisualizationSettingCtrlTest, ReleaseDestroysTheLastReference) {
  // Compared with a starting count, so controllers alive elsewhere in the process do not matter.
  const int before = Ctrl::GetInstanceCount();
  Ctrl* ctrl = Ctrl::Create();
  ASSERT_NE(ctrl, nullptr);
  EXPECT_EQ(Ctrl::GetInstanceCount(), before + 1);
  EXPECT_STREQ(ctrl->IsA(), "ZULVizVisualizationSettingCtrl");
  EXPECT_TRUE(ctrl->IsAKindOf("ZULBaseUnknown"));
  // The count of references goes 1, 2, 1, 0; the controller must survive the first Release and be
  // destroyed by the second.
  ctrl->AddRef();
  ctrl->Release();
  EXPECT_EQ(Ctrl::GetInstanceCount(), before + 1);
  ctrl->Release();
  EXPECT_EQ(Ctrl::GetInstanceCount(), before);
}

}  // namespace
