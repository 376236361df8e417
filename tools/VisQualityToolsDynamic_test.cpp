/*
 * Exercises how the dynamic tools turn setting-controller state into quality values. Each test
 * sets that state through static calls on Ctrl, fills a record with the marker "keep", has the
 * tools read the controller into it, and compares texts and locked names. A value still equal to
 * "keep" shows that the tools left that parameter alone. The controller state is shared by the
 * tests, so the fixture resets it before and after each one.
 */
#include "VisQualityToolsDynamic.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>

#include "VisQualityTools_testing.h"
#include "ZULVizVisualizationSettingCtrl.h"

namespace {

using ::testing::ElementsAre;
using Ctrl = ZULVizVisualizationSettingCtrl;

// "TranspMode" is listed although ReadSettingValues of the dynamic tools does not read it, so that
// a test can show it stays "keep".
const char* const kParams[] = {"CullMinPixelSize", "LODQuality",   "AAFactor",
                               "UseAAOnSSAO",      "AllowOutline", "TranspMode"};

// A record in which every parameter that the tools could read holds "keep".
VisQualityData Kept() {
  VisQualityData data;
  for (const char* name : kParams) data.SetValue(name, "keep");
  return data;
}

class VisQualityToolsDynamicTest : public ::testing::Test {
 protected:
  VisQualityToolsDynamicTest() {
    // Expected texts such as "0.25" use a point as decimal sign, so the locale is fixed before
    // numbers are turned into text.
    std::setlocale(LC_ALL, "C");
    Ctrl::Reset();
  }
  ~VisQualityToolsDynamicTest() override {
    _tools->Release();
    Ctrl::Reset();
  }

  // Reads the controller's current state into data.
  void Read(VisQualityData& data, ZULListValZULUnicodeString& locked) {
    Ctrl* controller = Ctrl::Create();
    _tools->ReadSettingValues(controller, data, locked);
    controller->Release();
  }

  VisQualityToolsDynamic* _tools = new VisQualityToolsDynamic;
};

TEST_F(VisQualityToolsDynamicTest, ReadsTheDynamicDisplaySettings) {
  static const struct {
    const char* label;
    void (*set)();
    const char* aaFactor;
    const char* useAAOnSSAO;
  } kCases[] = {
      {"anti-aliasing off, whatever the factor",
       [] {
         Set(Ctrl::DynamicAA, kMarked, false);
         Ctrl::SetValue(Ctrl::AAFactor, 8);
         Ctrl::SetValue(Ctrl::AAOnAmbientOcclusion, true);
       },
       "None", "false"},
      {"on: factor and ambient occlusion values, their infos not asked",
       [] {
         Set(Ctrl::DynamicAA, kMarked, true);
         Ctrl::SetValue(Ctrl::AAFactor, 3);
         Ctrl::SetValue(Ctrl::AAOnAmbientOcclusion, true);
         // Makes the info getter of the factor fail: the factor must still arrive, because only
         // its value getter is called. Code 3 gives the text "4".
         Ctrl::SetFailure(Ctrl::AAFactor, Ctrl::InfoGetter);
       },
       "4", "true"},
      {"on: unreadable factor",
       [] {
         Set(Ctrl::DynamicAA, kMarked, true);
         Ctrl::SetValue(Ctrl::AAOnAmbientOcclusion, false);
       },
       "keep", "false"},
      {"on: factor without text",
       [] {
         Set(Ctrl::DynamicAA, kMarked, true);
         // Code 1 is readable but FactorText has no text for it, so the factor keeps its old
         // value. The ambient occlusion value is not set after the reset and stays too.
         Ctrl::SetValue(Ctrl::AAFactor, 1);
       },
       "keep", "keep"},
      {"on: unreadable ambient occlusion",
       [] {
         Set(Ctrl::DynamicAA, kMarked, true);
         Ctrl::SetValue(Ctrl::AAFactor, 0);
       },
       "None", "keep"},
      {"anti-aliasing not present",
       [] {
         Set(Ctrl::DynamicAA, kAbsent, false);
         Ctrl::SetValue(Ctrl::AAFactor, 2);
       },
       "keep", "keep"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    // Without this reset, a value set by one case would still be readable in the next and hide an
    // unreadable one.
    Ctrl::Reset();
    c.set();
    VisQualityData data = Kept();
    ZULListValZULUnicodeString locked;
    Read(data, locked);
    EXPECT_EQ(Value(data, "AAFactor"), c.aaFactor);
    EXPECT_EQ(Value(data, "UseAAOnSSAO"), c.useAAOnSSAO);
    EXPECT_EQ(locked.Size(), 0);
  }
}

TEST_F(VisQualityToolsDynamicTest, ReadsDynamicCullingLODAndOutlineNotTheNativeOnes) {
  // The native settings get values that differ from the dynamic ones, 12 against 20 and 2.0
  // against 0.25, so reading the wrong getter would show in the result.
  Set(Ctrl::CullingMinPixelSize, kMarked, 12u);
  Set(Ctrl::LODQuality, kMarked, 2.0f);
  Set(Ctrl::TransparencyMode, kMarked, 2);
  Set(Ctrl::DynamicCullingMinPixelSize, kMarked, 20u);
  Set(Ctrl::DynamicLODQuality, kMarked, 0.25f);
  Set(Ctrl::DynamicOutline, kMarked, true);
  VisQualityData data = Kept();
  ZULListValZULUnicodeString locked;
  Read(data, locked);
  EXPECT_EQ(Value(data, "CullMinPixelSize"), "20");
  EXPECT_EQ(Value(data, "LODQuality"), "0.25");
  EXPECT_EQ(Value(data, "AllowOutline"), "true");
  EXPECT_EQ(Value(data, "TranspMode"), "keep");
  EXPECT_EQ(Value(data, "AAFactor"), "keep");
}

TEST_F(VisQualityToolsDynamicTest, LockedAntiAliasingLocksBothNamesEvenWhenTheFactorHasNoText) {
  Set(Ctrl::DynamicCullingMinPixelSize, kLocked, 1u);
  Set(Ctrl::DynamicAA, kLocked, true);
  Ctrl::SetValue(Ctrl::AAFactor, 11);
  Set(Ctrl::DynamicOutline, kLocked, false);
  VisQualityData data = Kept();
  ZULListValZULUnicodeString locked;
  Read(data, locked);
  // The names come in the order of the reads. "LODQuality" is missing because its setting was not
  // set up here, and both anti-aliasing names are locked by the one setting that governs them.
  EXPECT_THAT(locked, ElementsAre("CullMinPixelSize", "AAFactor", "UseAAOnSSAO", "AllowOutline"));
  EXPECT_EQ(Value(data, "AAFactor"), "keep");
  // A lock does not stop the reading: the locked value false still replaces "keep".
  EXPECT_EQ(Value(data, "AllowOutline"), "false");
}

TEST_F(VisQualityToolsDynamicTest, ANullControllerReadsNothing) {
  VisQualityData data = Kept();
  ZULListValZULUnicodeString locked;
  _tools->ReadSettingValues(nullptr, data, locked);
  EXPECT_EQ(data, Kept());
  EXPECT_EQ(locked.Size(), 0);
}

}  // namespace
