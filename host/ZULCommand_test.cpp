/*
 * Checks a command's name and class queries: IsAKindOf accepts the base ZULBaseUnknown and refuses
 * the derived VisQualityTools.
 */
#include "ZULCommand.h"

#include <gtest/gtest.h>

namespace {
TEST(ZULCommandTest, KeepsItsNameAndAnswersItsClass) {
  ZULCommand command("SomeCommand");
  EXPECT_EQ(command.GetName(), ZULString("SomeCommand"));
  EXPECT_STREQ(command.IsA(), "ZULCommand");
  EXPECT_TRUE(command.IsAKindOf("ZULBaseUnknown"));
  EXPECT_FALSE(command.IsAKindOf("VisQualityTools"));
}
}  // namespace
