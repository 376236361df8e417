/*
 * Checks which stored record answers a lookup under a given override name, and how removal,
 * replacement and moving change that. The fixture gives every test a fresh list and three distinct
 * records. Result codes are checked together with the record passed in, which starts as a marker
 * record where a failed lookup must leave it alone.
 */
#include "VisQualityPresetList.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

VisQualityData Data(const char* name, const char* value) {
  VisQualityData data;
  data.SetValue(name, value);
  return data;
}

class VisQualityPresetListTest : public ::testing::Test {
 protected:
  // The two records differ only in the value of one parameter, so a comparison tells which stored
  // preset answered.
  const VisQualityData d1 = Data("Shadows", "true");
  const VisQualityData d2 = Data("Shadows", "false");
  // Uses a name that neither stored record has, so a copy made by mistake cannot compare equal to
  // it.
  const VisQualityData untouched = Data("Marker", "kept");
  VisQualityPresetList presets;
};

TEST_F(VisQualityPresetListTest, EmptyListHoldsNothing) {
  VisQualityData data = untouched;
  EXPECT_EQ(presets.GetData(VisQuality::PresetSettings, data, ""), 1);
  // Neither "A" nor the base has an entry here, so the lookup gives up before it reaches any
  // identifier.
  EXPECT_EQ(presets.GetData(VisQuality::PresetSettings, data, "A"), 1);
  EXPECT_EQ(data, untouched);
  EXPECT_EQ(presets.GetNbPreset(), 0);
  EXPECT_FALSE(presets.IsDefined(VisQuality::PresetSettings));
  EXPECT_EQ(presets.Remove(VisQuality::PresetSettings), 1);
}

TEST_F(VisQualityPresetListTest, OverrideNameFallsBackToTheBase) {
  ASSERT_EQ(presets.Modify(VisQuality::PresetSettings, d1, ""), 0);
  ASSERT_EQ(presets.Modify(VisQuality::PresetSettings, d2, "A"), 0);
  ASSERT_EQ(presets.Modify(VisQuality::PresetHigh, d1, ""), 0);
  static const struct {
    VisQuality::PresetID id;
    const char* overrideName;
    int result;
    bool wantD2;  // else d1 when found
  } kCases[] = {
      {VisQuality::PresetSettings, "A", 0, true},  {VisQuality::PresetSettings, "", 0, false},
      {VisQuality::PresetSettings, "B", 0, false},  // name without presets
      {VisQuality::PresetHigh, "A", 0, false},      // the override lacks the preset
      {VisQuality::PresetLow, "A", 1, false},      {VisQuality::PresetLow, "B", 1, false},
      {VisQuality::PresetLow, "", 1, false},
  };
  // PresetHigh under "A" is the two-step case: "A" has an entry holding only PresetSettings, so
  // the base is searched next and gives d1. PresetLow is stored nowhere and ends in 1 under all
  // three names.
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.id << " under \"" << c.overrideName << "\"");
    // Set afresh for each case; a record left from the case before could hide a lookup that wrote
    // nothing.
    VisQualityData data = untouched;
    EXPECT_EQ(presets.GetData(c.id, data, c.overrideName), c.result);
    EXPECT_EQ(data, c.result == 1 ? untouched : c.wantD2 ? d2 : d1);
  }
  // Two base presets and one under "A": the same identifier under two names counts twice.
  EXPECT_EQ(presets.GetNbPreset(), 3);
  EXPECT_TRUE(presets.IsDefined(VisQuality::PresetSettings));
}

TEST_F(VisQualityPresetListTest, RemoveTakesTheBasePresetOnly) {
  presets.Modify(VisQuality::PresetSettings, d1, "");
  presets.Modify(VisQuality::PresetSettings, d2, "A");
  EXPECT_EQ(presets.Remove(VisQuality::PresetSettings), 0);

  VisQualityData data = untouched;
  EXPECT_EQ(presets.GetData(VisQuality::PresetSettings, data, "A"), 0);
  EXPECT_EQ(data, d2);
  // The lookup under "A" has just filled data with d2, so the marker has to be put back before the
  // failing lookups.
  data = untouched;
  EXPECT_EQ(presets.GetData(VisQuality::PresetSettings, data, ""), 1);
  EXPECT_EQ(data, untouched);
  // "B" has no entry and falls back to the base, whose map still exists but is empty after the
  // removal.
  EXPECT_EQ(presets.GetData(VisQuality::PresetSettings, data, "B"), 1);
  EXPECT_EQ(data, untouched);
  EXPECT_FALSE(presets.IsDefined(VisQuality::PresetSettings));
  EXPECT_EQ(presets.GetNbPreset(), 1);
  EXPECT_EQ(presets.Remove(VisQuality::PresetSettings), 1);
}

TEST_F(VisQualityPresetListTest, PresetOnlyUnderAnOverrideName) {
  presets.Modify(VisQuality::PresetCustom, d2, "A");
  // The base has no entry at all in this test, unlike after a removal; the check and the removal
  // must cope with a missing map and not create one.
  EXPECT_FALSE(presets.IsDefined(VisQuality::PresetCustom));
  EXPECT_EQ(presets.Remove(VisQuality::PresetCustom), 1);
  VisQualityData data;
  EXPECT_EQ(presets.GetData(VisQuality::PresetCustom, data, "A"), 0);
  EXPECT_EQ(data, d2);
  data = untouched;
  EXPECT_EQ(presets.GetData(VisQuality::PresetCustom, data, ""), 1);
  EXPECT_EQ(data, untouched);
}

TEST_F(VisQualityPresetListTest, StoringAgainReplacesTheCopy) {
  VisQualityData data = d1;
  presets.Modify(VisQuality::PresetSettings, data, "A");
  data.SetValue("Shadows", "changed");  // the list holds its own copy
  presets.Modify(VisQuality::PresetHigh, d1, "A");
  presets.Modify(VisQuality::PresetSettings, d2, "A");
  // Three stores but two identifiers: the second PresetSettings record took the place of the
  // first.
  EXPECT_EQ(presets.GetNbPreset(), 2);
  VisQualityData found;
  EXPECT_EQ(presets.GetData(VisQuality::PresetSettings, found, "A"), 0);
  EXPECT_EQ(found, d2);
  EXPECT_EQ(presets.GetData(VisQuality::PresetHigh, found, "A"), 0);
  EXPECT_EQ(found, d1);
}

// A record taken over, rather than copied, comes back whole, and replaces an earlier preset.
TEST_F(VisQualityPresetListTest, ModifyTakingARecordOverKeepsEveryValue) {
  VisQualityData record;
  // The names include an empty one, and lengths vary from none to 21 characters, so both short and
  // longer strings are moved.
  for (const char* name : {"SpecularAAMethod_1234", "", "AAFactor", "Z"}) {
    record.SetValue(name, std::string(name) + " value with a long text");
  }
  // Copied before the move, because record can no longer serve as the reference once its content
  // has been handed over.
  const VisQualityData expected = record;
  // Gives the move an existing preset to overwrite; the final count of 1 shows that no second one
  // was added.
  presets.Modify(VisQuality::PresetLow, d1, "A");
  ASSERT_EQ(presets.Modify(VisQuality::PresetLow, std::move(record), "A"), 0);
  VisQualityData data = untouched;
  EXPECT_EQ(presets.GetData(VisQuality::PresetLow, data, "A"), 0);
  EXPECT_EQ(data, expected);
  EXPECT_EQ(presets.GetNbPreset(), 1);
}

TEST_F(VisQualityPresetListTest, IdentifiersOutsideTheNamedValues) {
  // The list is keyed by a map rather than indexed by identifier, so negative and large values
  // must work like the named ones.
  const auto negative = static_cast<VisQuality::PresetID>(-3);
  const auto large = static_cast<VisQuality::PresetID>(1000);
  presets.Modify(negative, d1, "");
  presets.Modify(large, d2, "");
  VisQualityData data;
  EXPECT_EQ(presets.GetData(negative, data, ""), 0);
  EXPECT_EQ(data, d1);
  EXPECT_EQ(presets.GetData(large, data, ""), 0);
  EXPECT_EQ(data, d2);
  EXPECT_EQ(presets.Remove(negative), 0);
  EXPECT_TRUE(presets.IsDefined(large));
}

}  // namespace
