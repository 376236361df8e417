/*
 * Checks the comparison operators of ZULString against a table of pairs, and its construction from
 * a null pointer.
 */
#include "ZULString.h"

#include <gtest/gtest.h>

namespace {

TEST(ZULStringTest, ComparesByteByByte) {
  // Bytes order as unsigned numbers: 0xC3 is 195 and sorts after 'z', 122, while 'R', 82, sorts
  // before 'r', 114.
  static const struct {
    const char* a;
    const char* b;
    bool equal;
    bool less;
  } kCases[] = {
      {"Review", "Review", true, false}, {"Review", "review", false, true},
      {"Rev", "Review", false, true},    {"", "", true, false},
      {"\xC3\xA9", "z", false, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    EXPECT_EQ(ZULString(c.a) == ZULString(c.b), c.equal);
    EXPECT_EQ(ZULString(c.a) != ZULString(c.b), !c.equal);
    EXPECT_EQ(ZULString(c.a) < ZULString(c.b), c.less);
  }
}

TEST(ZULStringTest, NullIsTheEmptyText) {
  const ZULString text(static_cast<const char*>(nullptr));
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(text.GetLength(), 0);
  EXPECT_STREQ(text.CastToCharPtr(), "");
}

}  // namespace
