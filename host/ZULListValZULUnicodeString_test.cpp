/*
 * Checks the list through its public calls: access and search by one-based position, removal of
 * duplicates, and copies that do not affect each other. Comparison is exact, so texts that differ
 * only in case count as different.
 */
#include "ZULListValZULUnicodeString.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(ZULListValZULUnicodeStringTest, PositionsCountFromOne) {
  ZULListValZULUnicodeString list{"Low", "Medium"};
  list.Append("High");
  ASSERT_EQ(list.Size(), 3);
  EXPECT_EQ(list[1], "Low");
  EXPECT_EQ(list[3], "High");
  list[2] = "Mid";
  EXPECT_THAT(list, ElementsAre("Low", "Mid", "High"));
}

TEST(ZULListValZULUnicodeStringTest, LocateFindsTheFirstItemAtOrAfterStart) {
  const ZULListValZULUnicodeString list{"A", "B", "A", "C"};
  // {"A", 2, 3} passes over the A at 1 and answers a position in the whole list, not a distance
  // from start. A start below 1 searches from the first item, and one past the end finds nothing.
  static const struct {
    const char* item;
    int start;
    int want;
  } kCases[] = {
      {"A", 1, 1}, {"A", 2, 3}, {"A", 3, 3},  {"A", 4, 0}, {"C", 4, 4},
      {"C", 5, 0}, {"A", 0, 1}, {"B", -3, 2}, {"a", 1, 0}, {"", 1, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.item) + " @" + std::to_string(c.start));
    EXPECT_EQ(list.Locate(c.item, c.start), c.want);
  }
  EXPECT_EQ(ZULListValZULUnicodeString().Locate("A"), 0);
}

TEST(ZULListValZULUnicodeStringTest, RemoveDuplicatesKeepsFirstOccurrencesInOrder) {
  // In the first row the second C and the second A go, and C stays ahead of A although the removal
  // sorts positions internally.
  static const struct {
    std::vector<const char*> in;
    std::vector<const char*> want;
  } kCases[] = {
      {{"C", "A", "C", "B", "A"}, {"C", "A", "B"}},
      {{"B", "b", "B"}, {"B", "b"}},
      {{"", "x", ""}, {"", "x"}},
      {{"one"}, {"one"}},
      {{}, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.in.size());
    ZULListValZULUnicodeString list;
    for (const char* item : c.in) list.Append(item);
    list.RemoveDuplicates();
    std::vector<ZULUnicodeString> want(c.want.begin(), c.want.end());
    EXPECT_THAT(list, ElementsAreArray(want));
  }
}

TEST(ZULListValZULUnicodeStringTest, CopiesAreIndependent) {
  ZULListValZULUnicodeString list{"A"};
  ZULListValZULUnicodeString copy = list;
  copy.Append("B");
  // list holds its own A when copy's A and B are appended, so it ends as A, A, B while copy keeps
  // two items.
  list.Append(copy);
  EXPECT_THAT(list, ElementsAre("A", "A", "B"));
  EXPECT_THAT(copy, ElementsAre("A", "B"));
  EXPECT_NE(list, copy);
  list.RemoveAll();
  EXPECT_EQ(list.Size(), 0);
  EXPECT_EQ(list, ZULListValZULUnicodeString());
}

}  // namespace
