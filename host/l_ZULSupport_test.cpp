/*
 * Exercises the letter alone, with a log vector owned by the test in place of a viewer's. Most
 * tests write through a setter and read back through the matching getter, and the last one also
 * compares the complete log. Modes outside 1 to 4 are tried on purpose, to pin down that they are
 * accepted but store nothing.
 */
#include "l_ZULSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// Builds a record with one value, so it never equals the empty record of a mode that was not
// written.
VisQualityData Record(const char* name, const char* value) {
  VisQualityData data;
  data.SetValue(name, value);
  return data;
}

class l_ZULSupportTest : public ::testing::Test {
 protected:
  // Must stay declared before _letter, which keeps a reference to it and has to be destroyed
  // first.
  std::vector<std::string> _log;
  l_ZULSupport _letter{_log};
};

// Each case writes one mode and looks at both states. Modes 3 and 4 must appear in neither, though
// their own records are filled.
TEST_F(l_ZULSupportTest, TheTwoStatesAreTheStaticAndDynamicRecords) {
  static const struct {
    VisQuality::RenderMode mode;
    bool inStaticState;
    bool inDynamicState;
  } kCases[] = {
      {VisQuality::RenderModeStatic, true, false},
      {VisQuality::RenderModeDynamic, false, true},
      {VisQuality::RenderModeVR, false, false},
      {VisQuality::RenderModeGIStatic, false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    // A new letter for each case, as a record left by an earlier mode would make a state match
    // wrongly.
    std::vector<std::string> log;
    l_ZULSupport letter(log);
    const VisQualityData data = Record("LODQuality", "0.5");
    letter.SetCurrentQuality(c.mode, VisQuality::PresetHigh, data, 1);
    EXPECT_EQ(letter.GetCurrentQuality(c.mode), data);
    EXPECT_EQ(letter.GetCurrentPreset(c.mode), VisQuality::PresetHigh);
    // The state that was not written still holds an empty record, so the comparison gives false
    // there.
    EXPECT_EQ(letter.GetCurrentQuality(true) == data, c.inStaticState);
    EXPECT_EQ(letter.GetCurrentQuality(false) == data, c.inDynamicState);
  }
}

TEST_F(l_ZULSupportTest, RenderModesWithoutRecordStayEmpty) {
  // Mode 0 lies inside the arrays but has no record, while 9 lies beyond their end; both writes
  // must be dropped.
  _letter.SetCurrentQuality(VisQuality::RenderModeNone, VisQuality::PresetLow, Record("A", "1"), 1);
  _letter.SetCurrentQuality(static_cast<VisQuality::RenderMode>(9), VisQuality::PresetLow,
                            Record("A", "1"), 1);
  EXPECT_EQ(_letter.GetCurrentQuality(VisQuality::RenderModeNone).GetNbValues(), 0);
  EXPECT_EQ(_letter.GetCurrentQuality(static_cast<VisQuality::RenderMode>(9)).GetNbValues(), 0);
  // -1 tests the lower bound, which a check against the mode count alone would let through.
  EXPECT_EQ(_letter.GetCurrentQuality(static_cast<VisQuality::RenderMode>(-1)).GetNbValues(), 0);
  EXPECT_EQ(_letter.GetCurrentPreset(VisQuality::RenderModeNone), VisQuality::PresetNone);
  // The dropped writes must not have landed in the static record either.
  EXPECT_EQ(_letter.GetCurrentQuality(true).GetNbValues(), 0);
}

TEST_F(l_ZULSupportTest, LinksArePerRenderModeAndOffByDefault) {
  EXPECT_FALSE(_letter.IsRenderModeLinked(VisQuality::RenderModeStatic));
  _letter.SetRenderModeLinked(VisQuality::RenderModeStatic, true);
  EXPECT_TRUE(_letter.IsRenderModeLinked(VisQuality::RenderModeStatic));
  EXPECT_FALSE(_letter.IsRenderModeLinked(VisQuality::RenderModeDynamic));
  // Linking mode 0 is ignored, so reading it back still gives false.
  _letter.SetRenderModeLinked(VisQuality::RenderModeNone, true);
  EXPECT_FALSE(_letter.IsRenderModeLinked(VisQuality::RenderModeNone));
}

TEST_F(l_ZULSupportTest, ShadowFilteringKeepsTheOtherShadowFields) {
  // Starts from the letter's own record, so the fields not named here keep their defaults.
  VisShadowsInfo shadows = _letter.GetShadowsInfo();
  shadows.enabled = true;
  shadows.mapSize = 4096;
  _letter.SetShadowsInfo(shadows);
  // Changes two fields in place; enabled and the map size of 4096 sent just before must survive.
  _letter.SetShadowFiltering(VisCustomizeShadows::Filtering::ContactHardening,
                             VisCustomizeShadows::Quality::Ultra);
  const VisShadowsInfo now = _letter.GetShadowsInfo();
  EXPECT_TRUE(now.enabled);
  EXPECT_EQ(now.mapSize, 4096);
  EXPECT_EQ(now.filtering, VisCustomizeShadows::Filtering::ContactHardening);
  EXPECT_EQ(now.quality, VisCustomizeShadows::Quality::Ultra);
}

TEST_F(l_ZULSupportTest, KeepsWhatItReceivesAndLogsItInOrder) {
  // Read first so that only the mode differs when the record goes back; the layer count is
  // compared with this copy later.
  l_ZULSupport::TransparencyInfo transparency = _letter.GetTransparencyInfo();
  transparency.mode = 6;
  _letter.LockModifiedPresetEvent(true);
  // Checked between lock and unlock, because the final state alone could not show that the lock
  // had taken effect.
  EXPECT_TRUE(_letter.IsModifiedPresetEventLocked());
  _letter.SetTransparencyInfo(transparency);
  _letter.LockModifiedPresetEvent(false);
  _letter.SetUpdateSpritesMapsFlag(1);
  _letter.InvalidateIntrospectionType();
  _letter.ComputeDeferredDraw();
  // Mode 3 with preset 7 and notify 1 gives the last entry, "SetCurrentQuality(3, 7, 1)". An empty
  // record is logged like any other, since the data is not part of the text.
  _letter.SetCurrentQuality(VisQuality::RenderModeVR, VisQuality::PresetCustom, VisQualityData(),
                            1);

  EXPECT_FALSE(_letter.IsModifiedPresetEventLocked());
  EXPECT_EQ(_letter.GetTransparencyInfo().mode, 6);
  EXPECT_EQ(_letter.GetTransparencyInfo().layerCount, transparency.layerCount);
  EXPECT_EQ(_letter.GetUpdateSpritesMapsFlag(), 1);
  // ElementsAre compares number and order too, so an extra entry from one of the getters above
  // would fail here.
  EXPECT_THAT(_log, ElementsAre("LockModifiedPresetEvent(true)", "SetTransparencyInfo(6)",
                                "LockModifiedPresetEvent(false)", "SetUpdateSpritesMapsFlag(1)",
                                "InvalidateIntrospectionType()", "ComputeDeferredDraw()",
                                "SetCurrentQuality(3, 7, 1)"));
}

}  // namespace
