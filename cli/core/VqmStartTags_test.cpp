#include "VqmStartTags.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// A tag as "NAME[/][ ATTRIBUTE=VALUE...] end" with each attribute's texts cut out of the text
// by its offsets, so that a wrong offset shows as a wrong text.
std::string Describe(const std::string& text, const VqmStartTags::Tag& tag) {
  std::string described = (tag.closing ? "/" : "") + tag.name + (tag.selfClosing ? "/" : "");
  const auto at = [&](std::size_t from, std::size_t to) { return text.substr(from, to - from); };
  EXPECT_EQ(at(tag.nameStart, tag.nameEnd), tag.name);
  for (const VqmStartTags::Attribute& attribute : tag.attributes) {
    EXPECT_EQ(at(attribute.nameStart, attribute.nameEnd), attribute.name);
    EXPECT_EQ(at(attribute.valueStart, attribute.valueEnd), attribute.value);
    described += " " + attribute.name + (attribute.hasValue ? "=[" + attribute.value + "]" : "");
  }
  return described + " " + std::to_string(tag.end);
}

TEST(VqmStartTagsTest, CutsWhatIsWrittenAndWhatIsBeingTyped) {
  static const struct {
    const char* text;
    std::size_t start;
    const char* tag;
  } kCases[] = {
      {"<Param Name=\"Level\" Type='Int'>", 0, "Param Name=[Level] Type=[Int] 31"},
      {"x <Param\n  Name = \"a b\"\r\n/>", 2, "Param/ Name=[a b] 27"},
      {"</ParamGroup >", 0, "/ParamGroup 14"},
      {"<vqm:Param vqm:Name=\"L\">", 0, "vqm:Param vqm:Name=[L] 24"},
      // Being typed: cut off at the next tag or the end, a value without quotes or without end.
      {"<Param Name=\"Le\n<Param/>", 0, "Param Name=[Le\n<Param/>] 24"},
      {"<Param Name=Level Expand <Group>", 0, "Param Name=[Level] Expand 25"},
      {"<Param Name=", 0, "Param Name=[] 12"},
      {"<Param a/b>", 0, "Param a b 11"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Describe(c.text, VqmStartTags::Cut(c.text, c.start)), c.tag);
  }
}
}  // namespace
