/*
 * Exercises the repository through its public static calls: each test fills the store with the
 * setters and reads it back with the getters. The store outlives a single test, so the fixture
 * empties it on both sides of each one. Records are built from literal pairs and compared whole,
 * which catches a surplus pair as well as a missing or wrong one. Most tests also ask a second
 * render mode, to show that choices do not leak between modes.
 */
#include "VisQualityRepository.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::ElementsAre;
using Mode = VisQuality::RenderMode;
using Preset = VisQuality::PresetID;

// These two modes are played against each other: what is set for one must not show in the other.
const Mode kStatic = VisQuality::RenderModeStatic;
const Mode kDynamic = VisQuality::RenderModeDynamic;

class VisQualityRepositoryTest : public ::testing::Test {
 protected:
  // Resetting before the test guards against what earlier code left in the store, and resetting
  // after it keeps this test's choices from later ones.
  VisQualityRepositoryTest() { VisQualityRepository::Reset(); }
  ~VisQualityRepositoryTest() override { VisQualityRepository::Reset(); }

  // Pairs are written in order through SetValue, so a name given twice would keep its last value.
  static VisQualityData Data(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    VisQualityData data;
    for (const auto& pair : pairs) data.SetValue(pair.first, pair.second);
    return data;
  }
  // Lets tests loop over plain numbers, including ones such as 37 that lie outside the ranges the
  // setters accept.
  static Preset P(int id) { return static_cast<Preset>(id); }
};

TEST_F(VisQualityRepositoryTest, AnEmptyStoreAnswersNeutrally) {
  // Modes 0 and 5 lie just outside the accepted range and 1 to 4 inside it; none has been set, so
  // all must answer alike.
  for (int mode = 0; mode <= 5; ++mode) {
    SCOPED_TRACE(mode);
    const Mode m = static_cast<Mode>(mode);
    EXPECT_EQ(VisQualityRepository::IsCustomPresetSet(m), 0);
    VisQualityData data = Data({{"Kept", "1"}});
    // The getters merge into the record passed in, so an unchanged copy is needed to show that
    // none of the three calls wrote to it.
    const VisQualityData before = data;
    VisQualityRepository::GetCustomPresetData(m, data, VisQuality::PresetCustom);
    VisQualityRepository::GetCustomPresetData(m, data, P(27));
    VisQualityRepository::GetOverrideData(m, data);
    EXPECT_FALSE(data != before);
    // Covers the stored range 9 to 18 and the range 27 to 36 together with the numbers on both
    // sides of each.
    for (int id = 0; id <= 37; ++id) {
      EXPECT_EQ(VisQualityRepository::GetIsVQMPresetActive(P(id), m), 0) << id;
      EXPECT_EQ(VisQualityRepository::GetIsActive(P(id), m), 0) << id;
      EXPECT_EQ(VisQualityRepository::GetPresetData(P(id), m).GetNbValues(), 0) << id;
    }
    EXPECT_THAT(VisQualityRepository::GetOverrideParameters(m), ElementsAre());
  }
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock("AAFactor"), 0);
}

TEST_F(VisQualityRepositoryTest, CustomPresetOfOneMode) {
  ASSERT_EQ(VisQualityRepository::SetCustomPresetData(kStatic, VisQuality::PresetCustom,
                                                      Data({{"SSAO", "true"}, {"Bloom", "false"}})),
            0);
  EXPECT_NE(VisQualityRepository::IsCustomPresetSet(kStatic), 0);
  EXPECT_EQ(VisQualityRepository::IsCustomPresetSet(kDynamic), 0);

  // The stored pairs are written over the record passed in; its other pairs stay.
  VisQualityData data = Data({{"SSAO", "false"}, {"AAFactor", "4"}});
  VisQualityRepository::GetCustomPresetData(kStatic, data, VisQuality::PresetCustom);
  // "SSAO" goes from "false" to the stored "true", "Bloom" is added and "AAFactor" keeps "4". The
  // tests write equality as a negated operator!=, which makes that operator part of what is
  // checked.
  EXPECT_FALSE(data != Data({{"SSAO", "true"}, {"Bloom", "false"}, {"AAFactor", "4"}}));

  VisQualityData dynamic;
  VisQualityRepository::GetCustomPresetData(kDynamic, dynamic, VisQuality::PresetCustom);
  EXPECT_EQ(dynamic.GetNbValues(), 0);

  // Other custom data does not make a custom preset.
  ASSERT_EQ(VisQualityRepository::SetCustomPresetData(kDynamic, P(27), Data({{"A", "1"}})), 0);
  // The dynamic mode now has custom data, but under key 27; the answer must depend on key 7 and
  // not on whether the mode holds any data.
  EXPECT_EQ(VisQualityRepository::IsCustomPresetSet(kDynamic), 0);

  EXPECT_EQ(VisQualityRepository::ClearCustomPreset(kStatic), 0);
  EXPECT_EQ(VisQualityRepository::IsCustomPresetSet(kStatic), 0);
  VisQualityData cleared = Data({{"Kept", "1"}});
  VisQualityRepository::GetCustomPresetData(kStatic, cleared, VisQuality::PresetCustom);
  // With the preset erased there is nothing to merge, so the record comes back with its one pair.
  EXPECT_FALSE(cleared != Data({{"Kept", "1"}}));
}

TEST_F(VisQualityRepositoryTest, CustomDataAndActiveFlagsOfPresets27To36) {
  // Both ends of the range and one preset from the middle.
  for (int id : {27, 31, 36}) {
    SCOPED_TRACE(id);
    // Each preset stores its own number as the value, so reading back "31" proves that the record
    // of 31 answered and not that of a neighbour.
    const std::string value = std::to_string(id);
    ASSERT_EQ(VisQualityRepository::SetCustomPresetData(VisQuality::RenderModeGIStatic, P(id),
                                                        Data({{"Denoiser", value.c_str()}})),
              0);
    ASSERT_EQ(VisQualityRepository::SetIsVQMPresetActive(P(id), VisQuality::RenderModeGIStatic, 1),
              0);
  }
  // Clears only the middle flag; 27 and 36 must stay active.
  VisQualityRepository::SetIsVQMPresetActive(P(31), VisQuality::RenderModeGIStatic, 0);
  EXPECT_NE(VisQualityRepository::GetIsVQMPresetActive(P(27), VisQuality::RenderModeGIStatic), 0);
  EXPECT_EQ(VisQualityRepository::GetIsVQMPresetActive(P(31), VisQuality::RenderModeGIStatic), 0);
  EXPECT_NE(VisQualityRepository::GetIsVQMPresetActive(P(36), VisQuality::RenderModeGIStatic), 0);
  // The same preset number in another mode has a flag of its own, which was not set here.
  EXPECT_EQ(VisQualityRepository::GetIsVQMPresetActive(P(27), kStatic), 0);

  // The data stays readable whatever the flag says.
  VisQualityData data;
  VisQualityRepository::GetCustomPresetData(VisQuality::RenderModeGIStatic, data, P(31));
  // The flag of 31 was cleared above, yet its record is intact, because flags and data are kept in
  // separate maps.
  EXPECT_FALSE(data != Data({{"Denoiser", "31"}}));
}

TEST_F(VisQualityRepositoryTest, StoredPresets9To18) {
  // 9 and 18 are the two ends of the stored range. Only 9 is marked active, so 18 shows that
  // storing data does not activate a preset.
  ASSERT_EQ(VisQualityRepository::SetPresetData(P(9), kStatic, Data({{"LODQuality", "0.5"}})), 0);
  ASSERT_EQ(VisQualityRepository::SetIsActive(P(9), kStatic, 1), 0);
  ASSERT_EQ(VisQualityRepository::SetPresetData(P(18), kStatic, Data({{"SSAO", "true"}})), 0);
  EXPECT_NE(VisQualityRepository::GetIsActive(P(9), kStatic), 0);
  EXPECT_EQ(VisQualityRepository::GetIsActive(P(18), kStatic), 0);
  EXPECT_EQ(VisQualityRepository::GetIsActive(P(9), kDynamic), 0);
  EXPECT_FALSE(VisQualityRepository::GetPresetData(P(9), kStatic) != Data({{"LODQuality", "0.5"}}));
  EXPECT_FALSE(VisQualityRepository::GetPresetData(P(18), kStatic) != Data({{"SSAO", "true"}}));
  // A mode without stored data gives an empty record, not the data of the other mode.
  EXPECT_EQ(VisQualityRepository::GetPresetData(P(9), kDynamic).GetNbValues(), 0);

  // Setting again replaces the data as a whole.
  VisQualityRepository::SetPresetData(P(9), kStatic, Data({{"Bloom", "true"}}));
  // "LODQuality" from the first call must be gone. The setter replaces the record, unlike
  // GetCustomPresetData, which merges into the caller's.
  EXPECT_FALSE(VisQualityRepository::GetPresetData(P(9), kStatic) != Data({{"Bloom", "true"}}));
  VisQualityRepository::SetIsActive(P(9), kStatic, 0);
  EXPECT_EQ(VisQualityRepository::GetIsActive(P(9), kStatic), 0);
}

TEST_F(VisQualityRepositoryTest, SettersRefuseModesAndPresetsOutsideTheirRanges) {
  // Each row gives a mode, a preset and what the four setters must return, 0 for accepted and 1
  // for refused. For example, {2, 27, 0, 0, 1, 1} is taken as custom data and as a VQM flag but
  // refused by both stored-preset setters. Presets 6, 8, 19, 26 and 37 lie just outside the
  // accepted ones, and the rows with modes 0, 5 and -1 pair a valid preset with a refused mode.
  static const struct {
    int mode;
    int preset;
    int custom;  // expected results of the custom-data, VQM-flag, stored-data and active setters
    int vqm;
    int stored;
    int active;
  } kCases[] = {
      {1, 7, 0, 1, 1, 1},  {2, 27, 0, 0, 1, 1},  {3, 36, 0, 0, 1, 1}, {4, 9, 1, 1, 0, 0},
      {1, 18, 1, 1, 0, 0}, {1, 6, 1, 1, 1, 1},   {1, 8, 1, 1, 1, 1},  {1, 19, 1, 1, 1, 1},
      {1, 26, 1, 1, 1, 1}, {1, 37, 1, 1, 1, 1},  {0, 7, 1, 1, 1, 1},  {0, 9, 1, 1, 1, 1},
      {5, 27, 1, 1, 1, 1}, {-1, 12, 1, 1, 1, 1},
  };
  // Holds exactly one pair, so that the count read back below is 1 when the data was stored and 0
  // when it was refused.
  const VisQualityData data = Data({{"A", "1"}});
  // The store is not reset between rows. No mode and preset pair may therefore occur twice, or an
  // earlier accepted row could answer for a later one.
  for (const auto& c : kCases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " preset " + std::to_string(c.preset));
    const Mode m = static_cast<Mode>(c.mode);
    EXPECT_EQ(VisQualityRepository::SetCustomPresetData(m, P(c.preset), data), c.custom);
    EXPECT_EQ(VisQualityRepository::SetIsVQMPresetActive(P(c.preset), m, 1), c.vqm);
    EXPECT_EQ(VisQualityRepository::SetPresetData(P(c.preset), m, data), c.stored);
    EXPECT_EQ(VisQualityRepository::SetIsActive(P(c.preset), m, 1), c.active);
    // A refused preset leaves no trace.
    EXPECT_EQ(VisQualityRepository::GetIsVQMPresetActive(P(c.preset), m), c.vqm == 0 ? 1 : 0);
    // Turns the setter's result into the expected flag: accepted (0) must read back as 1, refused
    // (1) as 0.
    EXPECT_EQ(VisQualityRepository::GetIsActive(P(c.preset), m), c.active == 0 ? 1 : 0);
    EXPECT_EQ(VisQualityRepository::GetPresetData(P(c.preset), m).GetNbValues(),
              c.stored == 0 ? 1 : 0);
  }
  // ClearCustomPreset takes no preset, so the mode is the only thing it can refuse.
  EXPECT_EQ(VisQualityRepository::ClearCustomPreset(VisQuality::RenderModeNone), 1);
  EXPECT_EQ(VisQualityRepository::IsCustomPresetSet(VisQuality::RenderModeNone), 0);
}

TEST_F(VisQualityRepositoryTest, OverridesArePerModeAndReplacedWhole) {
  // The names come first and the values second; the lookup index is rebuilt at each call, so the
  // order does not affect the final state.
  VisQualityRepository::SetOverrideParameters({"AAFactor", "SSAO"}, kStatic);
  VisQualityRepository::SetOverrideData(kStatic, Data({{"AAFactor", "8"}, {"SSAO", "false"}}));
  EXPECT_THAT(VisQualityRepository::GetOverrideParameters(kStatic),
              ElementsAre("AAFactor", "SSAO"));
  EXPECT_THAT(VisQualityRepository::GetOverrideParameters(kDynamic), ElementsAre());

  VisQualityData data = Data({{"SSAO", "true"}, {"Bloom", "true"}});
  VisQualityRepository::GetOverrideData(kStatic, data);
  ZULUnicodeString value;
  EXPECT_EQ(data.GetValue("AAFactor", value), 0);
  EXPECT_EQ(value, "8");
  // The override replaces "SSAO", adds "AAFactor" and leaves "Bloom", which has no override, as
  // the caller had it.
  EXPECT_FALSE(data != Data({{"AAFactor", "8"}, {"SSAO", "false"}, {"Bloom", "true"}}));

  // After this call the list names "Bloom" while the values are still the old ones, so no lookup
  // would succeed; the next call supplies the value.
  VisQualityRepository::SetOverrideParameters({"Bloom"}, kStatic);
  VisQualityRepository::SetOverrideData(kStatic, Data({{"Bloom", "false"}}));
  EXPECT_THAT(VisQualityRepository::GetOverrideParameters(kStatic), ElementsAre("Bloom"));
  VisQualityData replaced;
  VisQualityRepository::GetOverrideData(kStatic, replaced);
  // Starts from an empty record, so any surviving "AAFactor" or "SSAO" override would show as an
  // extra pair.
  EXPECT_FALSE(replaced != Data({{"Bloom", "false"}}));
  // The one-lookup question follows the replaced list and values.
  ASSERT_NE(VisQualityRepository::FindOverrideValue(kStatic, "Bloom"), nullptr);
  EXPECT_EQ(*VisQualityRepository::FindOverrideValue(kStatic, "Bloom"), "false");
  // Was listed with the value "8" before the replacement; a stale index entry would still find it.
  EXPECT_EQ(VisQualityRepository::FindOverrideValue(kStatic, "AAFactor"), nullptr);
  EXPECT_EQ(VisQualityRepository::FindOverrideValue(kDynamic, "Bloom"), nullptr);

  VisQualityData dynamic;
  VisQualityRepository::GetOverrideData(kDynamic, dynamic);
  EXPECT_EQ(dynamic.GetNbValues(), 0);

  // Only the list is emptied. The override data still holds "Bloom", which separates being listed
  // from having a value.
  VisQualityRepository::SetOverrideParameters({}, kStatic);
  EXPECT_THAT(VisQualityRepository::GetOverrideParameters(kStatic), ElementsAre());
  EXPECT_EQ(VisQualityRepository::FindOverrideValue(kStatic, "Bloom"), nullptr);  // value, unlisted
}

TEST_F(VisQualityRepositoryTest, LocksAreKeptByNameAcrossModes) {
  VisQualityRepository::SetParamOverrideLock(1, "AAFactor");
  // Any non-zero argument locks, and the getter must still answer exactly 1 and not the 7 passed
  // in.
  VisQualityRepository::SetParamOverrideLock(7, "SSAO");
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock("AAFactor"), 1);
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock("SSAO"), 1);
  // Names are compared with their case.
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock("aafactor"), 0);
  VisQualityRepository::SetParamOverrideLock(0, "AAFactor");
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock("AAFactor"), 0);
  // Unlocking a name that was never locked must not leave an entry behind, since an entry's
  // presence is what counts as a lock.
  VisQualityRepository::SetParamOverrideLock(0, "Never");
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock("Never"), 0);
}

TEST_F(VisQualityRepositoryTest, ResetEmptiesEverything) {
  // Fills each kind of choice once, so that a part which Reset leaves behind fails one of the
  // checks below.
  VisQualityRepository::SetCustomPresetData(kStatic, VisQuality::PresetCustom, Data({{"A", "1"}}));
  VisQualityRepository::SetCustomPresetData(kStatic, P(30), Data({{"A", "1"}}));
  VisQualityRepository::SetIsVQMPresetActive(P(30), kStatic, 1);
  VisQualityRepository::SetPresetData(P(10), kStatic, Data({{"A", "1"}}));
  VisQualityRepository::SetIsActive(P(10), kStatic, 1);
  VisQualityRepository::SetOverrideParameters({"A"}, kStatic);
  VisQualityRepository::SetOverrideData(kStatic, Data({{"A", "1"}}));
  VisQualityRepository::SetParamOverrideLock(1, "A");

  VisQualityRepository::Reset();

  EXPECT_EQ(VisQualityRepository::IsCustomPresetSet(kStatic), 0);
  VisQualityData data;
  VisQualityRepository::GetCustomPresetData(kStatic, data, P(30));
  // Merges into the same record as the call before, so the single count of 0 covers both the
  // custom data and the override values.
  VisQualityRepository::GetOverrideData(kStatic, data);
  EXPECT_EQ(data.GetNbValues(), 0);
  EXPECT_EQ(VisQualityRepository::GetIsVQMPresetActive(P(30), kStatic), 0);
  EXPECT_EQ(VisQualityRepository::GetIsActive(P(10), kStatic), 0);
  EXPECT_EQ(VisQualityRepository::GetPresetData(P(10), kStatic).GetNbValues(), 0);
  EXPECT_THAT(VisQualityRepository::GetOverrideParameters(kStatic), ElementsAre());
  // Locks are kept outside the per-mode data, so emptying the modes alone would not remove this
  // one.
  EXPECT_EQ(VisQualityRepository::GetParamOverrideLock("A"), 0);
}

}  // namespace
