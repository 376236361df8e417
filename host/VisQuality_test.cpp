/*
 * Pins the pairing of texts and numeric values for render modes, parameter types and presets, and
 * the answers outside those ranges. Convert is overloaded: given a text and an output variable it
 * writes the value, given a value it returns the text. The type of the output variable selects the
 * enumeration. The tests run each pair both ways, so a name or number changed on either side
 * fails.
 */
#include "VisQuality.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VisQualityTest, RenderModesConvertBothWays) {
  static const struct {
    const char* text;
    VisQuality::RenderMode mode;
  } kCases[] = {
      {"Static", VisQuality::RenderModeStatic},
      {"Dynamic", VisQuality::RenderModeDynamic},
      {"VR", VisQuality::RenderModeVR},
      {"GIStatic", VisQuality::RenderModeGIStatic},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // Starts at None, a value no row expects, so a Convert that writes nothing fails the
    // comparison.
    VisQuality::RenderMode mode = VisQuality::RenderModeNone;
    VisQuality::Convert(ZULUnicodeString(c.text), mode);
    EXPECT_EQ(mode, c.mode);
    EXPECT_EQ(VisQuality::Convert(c.mode), c.text);
  }
  // Neither None nor 5, one past the last mode in the table, has a text, so both give an empty
  // one.
  EXPECT_EQ(VisQuality::Convert(VisQuality::RenderModeNone), "");
  EXPECT_EQ(VisQuality::Convert(static_cast<VisQuality::RenderMode>(5)), "");
}

TEST(VisQualityTest, ParamTypesConvertBothWays) {
  static const char* const kNames[] = {"Bool",      "Int",  "Real",       "Enum",   "Group",
                                       "IntSlider", "Text", "RealSlider", "Percent"};
  for (int value = 1; value <= 9; ++value) {
    // The names start at value 1, so the index is one less: value 4 is "Enum", value 9 is
    // "Percent".
    const char* name = kNames[value - 1];
    SCOPED_TRACE(name);
    VisQuality::ParamType type = VisQuality::ParamTypeNone;
    VisQuality::Convert(ZULUnicodeString(name), type);
    EXPECT_EQ(type, value);
    EXPECT_EQ(VisQuality::Convert(static_cast<VisQuality::ParamType>(value)), name);
  }
  EXPECT_EQ(VisQuality::Convert(VisQuality::ParamTypeNone), "");
  EXPECT_EQ(VisQuality::Convert(static_cast<VisQuality::ParamType>(10)), "");
}

TEST(VisQualityTest, PresetsConvertBothWays) {
  static const struct {
    const char* text;
    int id;
  } kCases[] = {
      {"None", 0},          {"Draft", 1},          {"Low", 2},          {"Medium", 3},
      {"High", 4},          {"Ultra", 5},          {"Settings", 6},     {"Custom", 7},
      {"Performance", 8},   {"Stored1", 9},        {"Stored2", 10},     {"Stored3", 11},
      {"Stored4", 12},      {"Stored5", 13},       {"Stored6", 14},     {"Stored7", 15},
      {"Stored8", 16},      {"Stored9", 17},       {"Stored10", 18},    {"Default", 19},
      {"Presentation", 20}, {"Compatibility", 21}, {"Interactive", 22}, {"Review", 23},
      {"Capture", 24},      {"Print", 25},         {"Maximum", 26},     {"UserPreset1", 27},
      {"UserPreset2", 28},  {"UserPreset3", 29},   {"UserPreset4", 30}, {"UserPreset5", 31},
      {"UserPreset6", 32},  {"UserPreset7", 33},   {"UserPreset8", 34}, {"UserPreset9", 35},
      {"UserPreset10", 36},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // Preset with a non-zero value first, so that "None" shows it writes 0.
    VisQuality::PresetID id = VisQuality::PresetHigh;
    VisQuality::Convert(ZULUnicodeString(c.text), id);
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(VisQuality::Convert(static_cast<VisQuality::PresetID>(c.id)), c.text);
  }
  // 37 and -1 lie just outside the range 0 to 36, one on either side. Unlike in the other two
  // enumerations, 0 has a text here, "None".
  EXPECT_EQ(VisQuality::Convert(static_cast<VisQuality::PresetID>(37)), "");
  EXPECT_EQ(VisQuality::Convert(static_cast<VisQuality::PresetID>(-1)), "");
}

// Texts are compared exactly: another case, blanks or an unknown name leave the output untouched.
TEST(VisQualityTest, UnknownTextsLeaveTheOutput) {
  // Near misses of real names: "Stored11" is one past "Stored10", "Enum;" carries a trailing
  // separator, and "4" is the number of a render mode, which Convert does not accept as its text.
  static const char* const kTexts[] = {"static",   "STATIC", " Static", "Static ",
                                       "",         "4",      "low",     "stored1",
                                       "Stored11", "bool",   "Enum;",   "None "};
  for (const char* text : kTexts) {
    SCOPED_TRACE(std::string("'") + text + "'");
    VisQuality::RenderMode mode = VisQuality::RenderModeNone;
    VisQuality::PresetID id = VisQuality::PresetNone;
    VisQuality::ParamType type = VisQuality::ParamTypeNone;
    // All three overloads get every text, so a text added to the table must be a name in none of
    // the enumerations: "Low" would set id to 2.
    VisQuality::Convert(ZULUnicodeString(text), mode);
    VisQuality::Convert(ZULUnicodeString(text), id);
    VisQuality::Convert(ZULUnicodeString(text), type);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(type, 0);
  }
}

TEST(VisQualityTest, OnlyTheStaticGIModeIsGI) {
  EXPECT_FALSE(VisQuality::IsGIRenderMode(VisQuality::RenderModeNone));
  EXPECT_FALSE(VisQuality::IsGIRenderMode(VisQuality::RenderModeStatic));
  EXPECT_FALSE(VisQuality::IsGIRenderMode(VisQuality::RenderModeDynamic));
  EXPECT_FALSE(VisQuality::IsGIRenderMode(VisQuality::RenderModeVR));
  EXPECT_TRUE(VisQuality::IsGIRenderMode(VisQuality::RenderModeGIStatic));
}

}  // namespace
