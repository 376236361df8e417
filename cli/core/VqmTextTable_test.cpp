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

TEST(VqmTextTableTest, C1ControlCharactersAreWrittenVisibly) {
  const struct {
    std::string text;
    std::string visible;
  } cases[] = {
      {"csi\xc2\x9b"
       "2J",
       "csi\\xC2\\x9B2J"},  // U+009B, a terminal's escape
      {"\xc2\x80 \xc2\x85 \xc2\x9f", "\\xC2\\x80 \\xC2\\x85 \\xC2\\x9F"},  // the ends, NEL
      {"\xc2\xa0nbsp \xc2\xa9", "\xc2\xa0nbsp \xc2\xa9"},  // U+00A0 and above are text
      {"\xc3\x9b", "\xc3\x9b"},                            // U+00DB: 0x9B as a continuation byte
      {"end\xc2", "end\xc2"},                              // a lead byte at the end, nothing after
  };
  for (const auto& c : cases) EXPECT_EQ(VqmTextTable::Visible(c.text), c.visible) << c.text;
  VqmTextTable table;
  table.AddRow({"a\xc2\x9b", "x"});
  table.AddRow({"abcdefghi", "y"});
  EXPECT_EQ(table.Render(0), "a\\xC2\\x9B  x\nabcdefghi  y\n");
}
}  // namespace
