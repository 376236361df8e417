/*
 * Runs one table of texts, separators and expected pieces through ComputeListFromString, covering
 * empty text, leading, doubled and trailing separators, kept blanks and a separator that does not
 * occur.
 */
#include "VisQualityServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

using ::testing::ElementsAreArray;

TEST(VisQualityServicesTest, ComputeListFromStringSplitsAtTheSeparator) {
  static const struct {
    const char* text;
    char separator;
    std::vector<const char*> want;
  } kCases[] = {
      {"Low;Medium;", ';', {"Low", "Medium"}},
      {"A;;B", ';', {"A", "", "B"}},
      {"-5-10", '-', {"", "5", "10"}},
      {"0.25-4", '-', {"0.25", "4"}},
      {"", ';', {}},
      {";", ';', {""}},
      {";;", ';', {"", ""}},
      {";A", ';', {"", "A"}},
      {"Single", ';', {"Single"}},
      {" A ; B ", ';', {" A ", " B "}},
      {"NVIDIA,AMD", ',', {"NVIDIA", "AMD"}},
      {"A;B", ',', {"A;B"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // Starts with an element, so a split that did not empty the list first would fail, even for
    // the empty text, which adds nothing.
    ZULListValZULUnicodeString list{"stale"};
    VisQualityServices::ComputeListFromString(list, c.text, c.separator);
    std::vector<ZULUnicodeString> want(c.want.begin(), c.want.end());
    EXPECT_THAT(list, ElementsAreArray(want));
  }
}

}  // namespace
