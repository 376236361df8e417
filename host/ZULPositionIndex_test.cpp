#include "ZULPositionIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The entries live in a vector that moves them as it grows: the index holds positions only, so
// it finds every one at any size, and nothing that was never added.
TEST(ZULPositionIndexTest, FindsEveryEntryAddedAcrossItsGrowthAndNothingElse) {
  std::vector<std::string> names;
  ZULPositionIndex index;
  const auto nameAt = [&names](std::size_t i) { return std::string_view(names[i]); };
  EXPECT_TRUE(index.IsEmpty());
  EXPECT_EQ(index.Find("absent", nameAt), ZULPositionIndex::kNone);
  names.emplace_back();  // the empty name is a name like any other
  index.Add(0, nameAt);
  for (int i = 1; i < 3000; ++i) {
    names.push_back(i % 2 ? "P" + std::to_string(i)
                          : "AParameterNameOfMoreThan23_" + std::to_string(i));
    index.Add(names.size() - 1, nameAt);
  }
  EXPECT_FALSE(index.IsEmpty());
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(index.Find(names[i], nameAt), i) << names[i];
  }
  for (const char* absent : {"P0", "P1 ", "p1", "AParameterNameOfMoreThan23_1", "P3000"}) {
    EXPECT_EQ(index.Find(absent, nameAt), ZULPositionIndex::kNone) << absent;
  }
}

}  // namespace
