/*
 * Sets controller settings, has ReadSettingValues read them into a quality record, and compares
 * the record and the list of locked parameters with what is expected. The settings are static
 * state of the controller class, so a test sets them first and the fixture's Read picks them up
 * through one controller made on demand. Records mostly start with "keep" in the five parameters,
 * which tells a value left alone from one written.
 */
#include "VisQualityToolsNative.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "VisQualityToolsStatic.h"
#include "VisQualityTools_testing.h"
#include "ZULVizVisualizationSettingCtrl.h"

namespace {

using ::testing::ElementsAre;
using Ctrl = ZULVizVisualizationSettingCtrl;

// Neither locked nor explicitly set, yet it counts as present: it differs from kAbsent only in its
// third field, 3 instead of -1, and the cases using it expect their value to be read.
const ZULSettingInfo kLevelled{0, 0, 3};

const char* const kParams[] = {"CullMinPixelSize", "LODQuality", "AAFactor", "UseAAOnSSAO",
                               "TranspMode"};

// A record in which every parameter that the native tools read holds "keep".
VisQualityData Kept() {
  VisQualityData data;
  for (const char* name : kParams) data.SetValue(name, "keep");
  return data;
}

class VisQualityToolsNativeTest : public ::testing::Test {
 protected:
  // The "C" locale has a point as its decimal separator, as the expected texts "0.5" and "1.25"
  // do.
  VisQualityToolsNativeTest() {
    std::setlocale(LC_ALL, "C");
    Ctrl::Reset();
  }
  ~VisQualityToolsNativeTest() override {
    // Null when the test never called Read, as in the null controller test.
    if (_controller != nullptr) _controller->Release();
    _tools->Release();
    Ctrl::Reset();
  }

  // Reads the controller's current state into data with the static tools.
  void Read(VisQualityData& data, ZULListValZULUnicodeString& locked) {
    // Made at the first read and kept, so the cases of a table share one controller; Ctrl::Reset
    // between them clears the settings, not this object.
    if (_controller == nullptr) _controller = Ctrl::Create();
    _tools->ReadSettingValues(_controller, data, locked);
  }

  // Needs a subclass, because the constructor of VisQualityToolsNative is protected. Owned here
  // and given back with Release, not delete.
  VisQualityToolsNative* _tools = new VisQualityToolsStatic;

 private:
  Ctrl* _controller = nullptr;
};

TEST_F(VisQualityToolsNativeTest, EachSettingFeedsItsParameterWhenPresentAndReadable) {
  // The integers are codes, not the values written: for AAFactor 7 gives "4" and 0 gives "None",
  // while 1 and 10 have no text and leave "keep". A lock is noted even for a code without text,
  // but not when a getter fails.
  static const struct {
    const char* label;
    void (*set)();
    const char* param;
    const char* want;
    bool locked;
  } kCases[] = {
      {"culling", [] { Set(Ctrl::CullingMinPixelSize, kMarked, 12u); }, "CullMinPixelSize", "12",
       false},
      {"large culling", [] { Set(Ctrl::CullingMinPixelSize, kLevelled, 4000000000u); },
       "CullMinPixelSize", "4000000000", false},
      {"lod", [] { Set(Ctrl::LODQuality, kLevelled, 0.5f); }, "LODQuality", "0.5", false},
      {"locked lod", [] { Set(Ctrl::LODQuality, kLocked, 1.25f); }, "LODQuality", "1.25", true},
      {"factor", [] { Set(Ctrl::AAFactor, kMarked, 7); }, "AAFactor", "4", false},
      {"factor none", [] { Set(Ctrl::AAFactor, kMarked, 0); }, "AAFactor", "None", false},
      {"ao on", [] { Set(Ctrl::AAOnAmbientOcclusion, kMarked, true); }, "UseAAOnSSAO", "true",
       false},
      {"ao off locked", [] { Set(Ctrl::AAOnAmbientOcclusion, kLocked, false); }, "UseAAOnSSAO",
       "false", true},
      {"transparency", [] { Set(Ctrl::TransparencyMode, kLocked, 4); }, "TranspMode",
       "OrderIndependant", true},
      {"not present", [] { Set(Ctrl::CullingMinPixelSize, kAbsent, 12u); }, "CullMinPixelSize",
       "keep", false},
      {"info fails",
       [] {
         Set(Ctrl::LODQuality, kLocked, 0.5f);
         Ctrl::SetFailure(Ctrl::LODQuality, Ctrl::InfoGetter);
       },
       "LODQuality", "keep", false},
      {"value fails before its lock is noted",
       [] {
         // The lock is readable here, but the value getter fails, so neither the value nor the
         // lock may reach the results.
         Set(Ctrl::TransparencyMode, kLocked, 2);
         Ctrl::SetFailure(Ctrl::TransparencyMode, Ctrl::ValueGetter);
       },
       "TranspMode", "keep", false},
      {"info only", [] { Ctrl::SetInfo(Ctrl::AAFactor, kLocked); }, "AAFactor", "keep", false},
      {"factor without text, locked", [] { Set(Ctrl::AAFactor, kLocked, 1); }, "AAFactor", "keep",
       true},
      {"factor above the table", [] { Set(Ctrl::AAFactor, kMarked, 10); }, "AAFactor", "keep",
       false},
      {"transparency above the table, locked", [] { Set(Ctrl::TransparencyMode, kLocked, 8); },
       "TranspMode", "keep", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    // Also has to end the getter failures: the last case reads TransparencyMode again and expects
    // its lock, which an earlier case's failing getter would suppress.
    Ctrl::Reset();
    c.set();
    VisQualityData data = Kept();
    ZULListValZULUnicodeString locked;
    Read(data, locked);
    // Checks all five parameters, so a setting written to the wrong one fails too.
    for (const char* name : kParams) {
      EXPECT_EQ(Value(data, name), name == std::string(c.param) ? c.want : "keep") << name;
    }
    const ZULListValZULUnicodeString want =
        c.locked ? ZULListValZULUnicodeString{c.param} : ZULListValZULUnicodeString{};
    EXPECT_EQ(locked, want);
  }
}

TEST_F(VisQualityToolsNativeTest, ACodeWithoutTextNeverTakesThePreviousSettingsText) {
  // Settings with a text alternate with codes that have none. If a text were carried over,
  // AAFactor would become "0.5" and TranspMode "true" instead of staying "keep".
  Set(Ctrl::LODQuality, kMarked, 0.5f);
  Set(Ctrl::AAFactor, kLocked, 1);
  Set(Ctrl::AAOnAmbientOcclusion, kMarked, true);
  Set(Ctrl::TransparencyMode, kMarked, 9);
  VisQualityData data = Kept();
  ZULListValZULUnicodeString locked;
  Read(data, locked);
  EXPECT_EQ(Value(data, "LODQuality"), "0.5");
  EXPECT_EQ(Value(data, "AAFactor"), "keep");
  EXPECT_EQ(Value(data, "UseAAOnSSAO"), "true");
  EXPECT_EQ(Value(data, "TranspMode"), "keep");
  EXPECT_THAT(locked, ElementsAre("AAFactor"));
}

TEST_F(VisQualityToolsNativeTest, LocksAreNotedInReadingOrderAndTheDynamicSettingsIgnored) {
  // Set in the opposite order to the one expected in the list, which shows that the order comes
  // from the reading and not from the setting.
  Set(Ctrl::TransparencyMode, kLocked, 0);
  Set(Ctrl::CullingMinPixelSize, kLocked, 3u);
  Set(Ctrl::DynamicCullingMinPixelSize, kLocked, 30u);
  Set(Ctrl::DynamicOutline, kLocked, true);
  VisQualityData data;
  ZULListValZULUnicodeString locked;
  Read(data, locked);
  EXPECT_THAT(locked, ElementsAre("CullMinPixelSize", "TranspMode"));
  // 3 is the static setting; 30 would mean that the dynamic one was read.
  EXPECT_EQ(Value(data, "CullMinPixelSize"), "3");
  EXPECT_EQ(Value(data, "AllowOutline"), "<absent>");
}

TEST_F(VisQualityToolsNativeTest, ANullControllerReadsNothing) {
  VisQualityData data = Kept();
  ZULListValZULUnicodeString locked;
  _tools->ReadSettingValues(nullptr, data, locked);
  EXPECT_EQ(data, Kept());
  EXPECT_EQ(locked.Size(), 0);
}

}  // namespace
