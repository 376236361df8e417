/*
 * Checks that the index finds entries by name while it grows, and misses names it never received.
 * A std::map owns the entries, because its nodes keep their addresses as more are inserted, which
 * the stored pointers rely on.
 */
#include "ZULNameIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ZULUnicodeString.h"

namespace {

using Map = std::map<ZULUnicodeString, int>;

TEST(ZULNameIndexTest, FindsEveryEntryAddedAcrossItsGrowthAndNothingElse) {
  Map map;
  ZULNameIndex<Map::value_type> index;
  EXPECT_TRUE(index.IsEmpty());
  EXPECT_EQ(index.Find("absent"), nullptr);
  // Short names held inside the text and long ones in a block, the empty name among them.
  for (int i = 0; i < 1000; ++i) {
    const std::string name =
        i % 2 ? "P" + std::to_string(i) : "AParameterNameOfMoreThan23_" + std::to_string(i);
    // With 16 slots the ninth entry needs 18, so the table doubles; 1001 entries end in 2048
    // slots.
    index.Add(&*map.emplace(name, i).first);
  }
  index.Add(&*map.emplace("", -1).first);
  EXPECT_FALSE(index.IsEmpty());
  for (const auto& entry : map) {
    SCOPED_TRACE(entry.first.ToStdString());
    ASSERT_NE(index.Find(entry.first.View()), nullptr);
    // Comparing addresses shows that the very map node came back, not merely an equal name.
    EXPECT_EQ(index.Find(entry.first.View()), &entry);
  }
  // Even numbers got only the long form and odd ones only the short, so P0 was never added.
  EXPECT_EQ(index.Find("P0"), nullptr);
  EXPECT_EQ(index.Find("P1 "), nullptr);
  EXPECT_EQ(index.Find("AParameterNameOfMoreThan23_1"), nullptr);
}

}  // namespace
