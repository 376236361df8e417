#include "ZULUnicodeString.h"

#include <gtest/gtest.h>

TEST(ZULUnicodeStringTest, Placeholder) { EXPECT_EQ(ZULUnicodeString("a"), "a"); }
