// The values given to an enumeration by a Param, a ModifyParamRange or an AddParamEnum, as
// "vqm lint" judges them with one piece of code (rules list-separator and enum-values).
#include "VqmLintEnumeration.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VqmTestLintFindings_testing.h"

namespace {
TEST(VqmLintEnumerationTest, TheValuesOfEveryElementThatListsThemAreJudgedAlike) {
  static const struct {
    const char* body;
    std::vector<std::string> expected;
  } kCases[] = {
      {"<Param Name=\"E\" Type=\"Enum\" Range=\"a,b\"/>", {"list-separator 2:29-40 -> a;b"}},
      {"<Param Name=\"E\" Type=\"Enum\" Range=\"a\"/>\n<ModifyParamRange Name=\"E\" "
       "Range=\"a,b\"/>",
       {"list-separator 3:28-39 -> a;b"}},
      {"<Param Name=\"E\" Type=\"Enum\" Range=\"a\"/>\n<AddParamEnum Name=\"E\" Range=\"b,c\"/>",
       {"list-separator 3:24-35 -> b;c"}},
      // Empty and repeated values; a value added that the enumeration already has.
      {"<Param Name=\"E\" Type=\"Enum\" Range=\"a\"/>\n<ModifyParamRange Name=\"E\" "
       "Range=\"a;;b;b\"/>",
       {"enum-values 3:28-42", "enum-values 3:28-42"}},
      {"<Param Name=\"E\" Type=\"Enum\" Range=\"a;b\"/>\n<AddParamEnum Name=\"E\" Range=\"b;c\"/>",
       {"enum-values 3:24-35"}},
      // Values with blanks at their ends, the first named, all offered without them.
      {"<Param Name=\"E\" Type=\"Enum\" Range=\"a; b ;c\"/>", {"enum-values 2:29-44 -> a;b;c"}},
      // Values new to the enumeration; a ModifyParamRange that lists the values again.
      {"<Param Name=\"E\" Type=\"Enum\" Range=\"a\"/>\n<AddParamEnum Name=\"E\" Range=\"b;c\"/>",
       {}},
      {"<Param Name=\"E\" Type=\"Enum\" Range=\"a;b\"/>\n<ModifyParamRange Name=\"E\" "
       "Range=\"a;b;c\"/>",
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(
        LintFindings("<D>\n" + std::string(c.body) + "\n</D>\n", {"list-separator", "enum-values"}),
        c.expected);
  }
}
}  // namespace
