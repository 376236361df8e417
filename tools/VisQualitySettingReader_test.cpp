/*
 * Checks the three static helpers of the setting reader with tables of cases, so no controller or
 * record is needed. The tables hold the listed codes and their neighbours outside the range, where
 * the helpers must refuse and leave the text alone.
 */
#include "VisQualitySettingReader.h"

#include <gtest/gtest.h>

namespace {

// The row with both marks at 2 shows that a nonzero mark is not enough, and the one at -32768 that
// the lowest short is as absent as -1.
TEST(VisQualitySettingReaderTest, ASettingIsPresentWhenLockedMarkedOrLevelled) {
  static const struct {
    unsigned char lockMark;
    unsigned char secondMark;
    short level;
    bool present;
  } kCases[] = {
      {0, 0, -1, false}, {1, 0, -1, true},  {0, 1, -1, true},      {0, 0, 0, true},
      {0, 0, 5, true},   {2, 2, -1, false}, {0, 0, -32768, false},
  };
  for (const auto& c : kCases) {
    // The marks are unsigned char and would be printed as characters without the casts.
    SCOPED_TRACE(::testing::Message()
                 << int(c.lockMark) << "/" << int(c.secondMark) << "/" << c.level);
    EXPECT_EQ(VisQualitySettingReader::IsPresent(ZULSettingInfo{c.lockMark, c.secondMark, c.level}),
              c.present);
  }
}

// Code 1 is a gap inside the listed range, so a plain range check would not pass; 10 and -1 lie
// just outside.
TEST(VisQualitySettingReaderTest, FactorCodesGiveTheirTextAndOthersNone) {
  static const struct {
    int code;
    const char* want;  // null: no text
  } kCases[] = {
      {0, "None"}, {1, nullptr}, {2, "2"}, {3, "4"}, {4, "8"},      {5, "8"},
      {6, "2"},    {7, "4"},     {8, "8"}, {9, "8"}, {10, nullptr}, {-1, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    // Starts with a text that no code gives, so both a missing write and an unwanted one show up.
    ZULUnicodeString text = "untouched";
    EXPECT_EQ(VisQualitySettingReader::FactorText(c.code, text), c.want != nullptr);
    EXPECT_EQ(text, c.want != nullptr ? c.want : "untouched");
  }
}

// Codes 3 and 4 share one text; 8 and -1 are the first values beyond either end of the table.
TEST(VisQualitySettingReaderTest, TransparencyCodesGiveTheirTextAndOthersNone) {
  static const struct {
    int code;
    const char* want;  // null: no text
  } kCases[] = {
      {0, "ScreenDoor"},
      {1, "AlphaBlendingWithSort"},
      {2, "WeightedAverage"},
      {3, "OrderIndependant"},
      {4, "OrderIndependant"},
      {5, "AlphaBlendingNoSort"},
      {6, "OrderIndependantWithColor"},
      {7, "RTRefractions"},
      {8, nullptr},
      {-1, nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.code);
    ZULUnicodeString text = "untouched";
    EXPECT_EQ(VisQualitySettingReader::TransparencyText(c.code, text), c.want != nullptr);
    EXPECT_EQ(text, c.want != nullptr ? c.want : "untouched");
  }
}

}  // namespace
