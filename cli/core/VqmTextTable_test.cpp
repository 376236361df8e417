// VqmTextTable writes control bytes of its texts visibly, so that a text from outside (a
// settings file, a device database) can neither break the columns nor reach the terminal.
#include "VqmTextTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(VqmTextTableTest, ControlBytesAreWrittenVisibly) {
  VqmTextTable table;
  table.AddRow({std::string("A\0B", 3), "x"});
  table.AddRow({"line\nfeed\x1b[2J", "y"});
  table.AddLine("bell\x07 del\x7f");
  EXPECT_EQ(table.Render(0),
            "A\\x00B               x\n"
            "line\\x0Afeed\\x1B[2J  y\n"
            "bell\\x07 del\\x7F\n");
  EXPECT_EQ(VqmTextTable::Visible("plain, \xc3\xa9t\xc3\xa9"), "plain, \xc3\xa9t\xc3\xa9");
}
}  // namespace
