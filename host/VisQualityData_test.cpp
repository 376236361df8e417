#include "VisQualityData.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>
#include <vector>

namespace {

class VisQualityDataTest : public ::testing::Test {
 protected:
  VisQualityDataTest() { std::setlocale(LC_ALL, "C"); }
  ~VisQualityDataTest() override { std::setlocale(LC_ALL, "C"); }

  static VisQualityData With(const char* name, const char* value) {
    VisQualityData data;
    data.SetValue(name, value);
    return data;
  }
};

TEST_F(VisQualityDataTest, GetValueAnswersZeroOnlyForHeldNames) {
  VisQualityData data;
  data.SetValue("SSAO", "true");
  data.SetValue("", "High");
  ZULUnicodeString value("before");
  EXPECT_NE(data.GetValue("Bloom", value), 0);
  EXPECT_EQ(value, "before");
  EXPECT_NE(data.GetValue("ssao", value), 0);
  EXPECT_EQ(data.GetValue("SSAO", value), 0);
  EXPECT_EQ(value, "true");
  // The empty name is a name like any other: the tools keep the preset's identifier under it.
  EXPECT_EQ(data.GetValue("", value), 0);
  EXPECT_EQ(value, "High");
}

TEST_F(VisQualityDataTest, SetValueReplacesAndKeepsOneEntryPerName) {
  VisQualityData data;
  const ZULUnicodeString name("AAFactor"), two("2");
  EXPECT_EQ(data.SetValue(name, two), 0);
  EXPECT_EQ(data.SetValue("AAFactor", "8"), 0);
  data.SetValue("AAMode", "");
  EXPECT_EQ(data.GetNbValues(), 2);
  ZULUnicodeString value;
  EXPECT_EQ(data.GetValue("AAFactor", value), 0);
  EXPECT_EQ(value, "8");
  EXPECT_EQ(data.GetValue("AAMode", value), 0);
  EXPECT_EQ(value, "");
}

TEST_F(VisQualityDataTest, RecordsDifferInAnyNameOrValue) {
  VisQualityData base;
  base.SetValue("A", "1");
  base.SetValue("B", "2");
  VisQualityData same = base;
  VisQualityData otherValue = base;
  otherValue.SetValue("B", "3");
  VisQualityData extraName = base;
  extraName.SetValue("C", "");
  VisQualityData renamed;
  renamed.SetValue("A", "1");
  renamed.SetValue("b", "2");
  EXPECT_FALSE(base != same);
  EXPECT_TRUE(base != otherValue);
  EXPECT_TRUE(base != extraName);
  EXPECT_TRUE(base != renamed);
  EXPECT_TRUE(base != VisQualityData());
  // A copy is independent of its source.
  same.SetValue("A", "9");
  ZULUnicodeString value;
  base.GetValue("A", value);
  EXPECT_EQ(value, "1");
}

// Each record of a chain is a copy of the one before with some pairs written: a new name, a name
// of the base given another value, a name given its base's value again, and, every few links,
// the whole record asked for and written again. Each reads as the pairs written into it, in
// order, and the records before it stay as they were, whatever the chain's length.
TEST_F(VisQualityDataTest, RecordsWrittenOverTheirSourcesInAChainReadAsWritten) {
  constexpr int kLinks = 14;
  std::vector<VisQualityData> chain(1);
  std::vector<VisQualityData::Values> expected(1);
  for (int i = 0; i < 40; ++i) {
    const ZULUnicodeString name("P" + std::to_string(i));
    chain[0].SetValue(name, "0");
    expected[0][name] = "0";
  }
  for (int link = 1; link < kLinks; ++link) {
    VisQualityData record = chain.back();
    VisQualityData::Values values = expected.back();
    const std::string value = std::to_string(link);
    const std::pair<std::string, std::string> writes[] = {
        {"New" + value, value},                 // a name the base does not hold
        {"P" + value, value},                   // a name of the base, another value
        {"P" + std::to_string(link + 1), "0"},  // the base's value again
        {"P0", value},                          // written at every link: hides each one below
    };
    for (const auto& [name, text] : writes) {
      record.SetValue(ZULUnicodeString(name), ZULUnicodeString(text));
      values[ZULUnicodeString(name)] = ZULUnicodeString(text);
    }
    if (link % 2 == 0) {  // written at every other link: the latest one shows through the next
      record.SetValue("Even", value);
      values["Even"] = ZULUnicodeString(value);
    }
    if (link % 7 == 0) {
      EXPECT_EQ(record.GetValues(), values) << "link " << link;
      record.SetValue("AfterAll", value);
      values["AfterAll"] = ZULUnicodeString(value);
    }
    chain.push_back(record);
    expected.push_back(values);
  }
  for (int link = 0; link < kLinks; ++link) {
    EXPECT_EQ(chain[link].GetValues(), expected[link]) << "link " << link;
    EXPECT_EQ(chain[link].GetNbValues(), static_cast<int>(expected[link].size()));
    for (const auto& [name, text] : expected[link]) {
      ZULUnicodeString value;
      EXPECT_EQ(chain[link].GetValue(name, value), 0);
      EXPECT_EQ(value, text) << name.View() << " at link " << link;
    }
    ZULUnicodeString value;
    EXPECT_NE(chain[link].GetValue("New" + std::to_string(link + 1), value), 0);
  }
  // Records that hold the same pairs, one of them through a chain, are equal.
  VisQualityData flat;
  for (const auto& [name, text] : expected.back()) flat.SetValue(name, text);
  EXPECT_TRUE(flat == chain.back());
  EXPECT_TRUE(chain.back() != chain[kLinks - 2]);
}

// Sizes on both sides of where a record starts its index and where its room grows more slowly,
// names short and long (held in a block of their own): every pair reads back, the ordered map
// once asked for is the same object afterwards and follows the writes, as a map member would.
TEST_F(VisQualityDataTest, AllPairsAskedForFollowTheRecordAtEverySize) {
  for (int size : {1, 31, 32, 33, 300, 3000}) {
    SCOPED_TRACE(size);
    VisQualityData data;
    VisQualityData::Values expected;
    const auto name = [](int i) {
      return ZULUnicodeString(i % 3 ? "P" + std::to_string(i)
                                    : "ANameLongerThanTwentyThreeBytes_" + std::to_string(i));
    };
    for (int i = 0; i < size; ++i) {
      data.SetValue(name(i), ZULUnicodeString(std::to_string(i)));
      expected[name(i)] = ZULUnicodeString(std::to_string(i));
    }
    const VisQualityData::Values& all = data.GetValues();
    ASSERT_EQ(all, expected);
    data.SetValue(name(size / 2), "changed");
    data.SetValue("Added", "new");
    expected[name(size / 2)] = "changed";
    expected["Added"] = "new";
    EXPECT_EQ(&data.GetValues(), &all);
    EXPECT_EQ(all, expected);
    for (const auto& [key, text] : expected) {
      ZULUnicodeString value;
      ASSERT_EQ(data.GetValue(key, value), 0) << key.View();
      EXPECT_EQ(value, text);
    }
    ZULUnicodeString value;
    EXPECT_NE(data.GetValue(name(size + 1), value), 0);
  }
}

TEST_F(VisQualityDataTest, TypedMembersFollowTheValues) {
  EXPECT_EQ(VisQualityData().GetViewerQualityLevel(), 0);
  EXPECT_EQ(With("CullMinPixelSize", "12").GetViewerQualityLevel(), 12);
  EXPECT_EQ(With("CullMinPixelSize", "many").GetViewerQualityLevel(), 0);

  EXPECT_FLOAT_EQ(VisQualityData().GetViewerQualityValue(), 1.0f);
  EXPECT_FLOAT_EQ(With("LODQuality", "0.5").GetViewerQualityValue(), 0.5f);
  EXPECT_FLOAT_EQ(With("LODQuality", "none").GetViewerQualityValue(), 1.0f);

  static const struct {
    const char* text;
    int code;
  } kTransparency[] = {
      {"ScreenDoor", 0},       {"AlphaBlendingWithSort", 1}, {"WeightedAverage", 2},
      {"OrderIndependant", 3}, {"AlphaBlendingNoSort", 5},   {"OrderIndependantWithColor", 6},
      {"RTRefractions", 7},    {"weightedaverage", 0},       {"", 0},
  };
  for (const auto& c : kTransparency) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(With("TranspMode", c.text).GetTransparencyMode(), c.code);
  }

  static const struct {
    const char* text;
    unsigned char flag;
  } kShadows[] = {{"true", 1}, {"TRUE", 1}, {"True", 1}, {"false", 0}, {"yes", 0}, {"", 0}};
  for (const auto& c : kShadows) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(With("Shadows", c.text).GetShadowFlag(), c.flag);
  }
  EXPECT_EQ(VisQualityData().GetShadowFlag(), 0);

  EXPECT_EQ(With("ShadowFiltering", "ContactHardening").GetShadowFilteringMode(),
            VisCustomizeShadows::Filtering::ContactHardening);
  EXPECT_EQ(With("ShadowFiltering", "Soft").GetShadowFilteringMode(),
            VisCustomizeShadows::Filtering::Soft);
  EXPECT_EQ(With("ShadowFiltering", "Blurry").GetShadowFilteringMode(),
            VisCustomizeShadows::Filtering::Hard);
  EXPECT_EQ(With("ShadowQuality", "Ultra").GetShadowQualityMode(),
            VisCustomizeShadows::Quality::Ultra);
  EXPECT_EQ(With("ShadowQuality", "Medium").GetShadowQualityMode(),
            VisCustomizeShadows::Quality::Medium);
  EXPECT_EQ(VisQualityData().GetShadowQualityMode(), VisCustomizeShadows::Quality::Low);
}

TEST_F(VisQualityDataTest, ViewerQualityValueUsesTheLocaleSeparator) {
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "locale de_DE.UTF-8 is missing (scripts/locale.sh makes it)";
  EXPECT_FLOAT_EQ(With("LODQuality", "0,25").GetViewerQualityValue(), 0.25f);
}

TEST_F(VisQualityDataTest, DisabledValues) {
  static const struct {
    const char* name;
    const char* want;
  } kCases[] = {
      {"AAFactor", "None"},
      {"AAMode", "None"},
      {"DLSSMode", "None"},
      {"FXAAQuality", "Default"},
      {"SpecularAAMethod", "Default"},
      {"MetallicFlakesQuality", "Low"},
      {"TranspMode", "ScreenDoor"},
      {"ShadowFiltering", "Hard"},
      {"ShadowQuality", "Low"},
      {"Denoiser", "None"},
      {"StartIteration", "0"},
      {"UseAAOnSSAO", "false"},
      {"AllowOutline", "false"},
      {"Shadows", "false"},
      {"SSAO", "false"},
      {"Reflections", "false"},
      {"Bloom", "false"},
      {"DepthOfField", "false"},
      {"MotionBlur", "false"},
      // Any other name, also one that differs only by case, takes the empty text.
      {"LODQuality", ""},
      {"ssao", ""},
      {"", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    ZULUnicodeString value("stale");
    EXPECT_EQ(VisQualityData::GetDisabledValue(c.name, value), 0);
    EXPECT_EQ(value, c.want);
  }
}

}  // namespace
