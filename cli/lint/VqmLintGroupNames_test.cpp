// Texts that name a parameter group where a parameter is meant, as "vqm lint" reports them
// (group-key): rule keys (with the group's parameters suggested), compared names, forced values
// and preset values, also when the group is declared after the text.
#include "VqmLintGroupNames.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VqmTestLintFindings_testing.h"

namespace {
TEST(VqmLintGroupNamesTest, EachTextThatNamesAGroupIsFoundAtTheName) {
  const std::string group =
      "<ParamGroup Name=\"G\">\n<Param Name=\"A\" Type=\"Bool\"/>\n"
      "<Param Name=\"B\" Type=\"Bool\"/>\n</ParamGroup>\n";
  static const struct {
    const char* body;
    std::vector<std::string> expected;
  } kCases[] = {
      {"<HideParamIf Key=\"G\" Condition=\"A=true\"/>", {"group-key 6:19-20 -> A;B"}},
      {"<DisableParamIf Key=\"B;G\" Condition=\"A=true\"/>", {"group-key 6:24-25 -> A;B"}},
      {"<DisableParamIf Key=\"B\" Condition=\"G=true\"/>", {"group-key 6:36-37"}},
      {"<ForceParamValue Name=\"G\" Value=\"true\"/>", {"group-key 6:18-26"}},
      {"<PresetDef Name=\"Low\" A=\"true\" G=\"true\"/>", {"group-key 6:32-40"}},
      // Parameters named; a group declared again as a parameter.
      {"<HideParamIf Key=\"A;B\" Condition=\"A=true\"/>", {}},
      {"<Param Name=\"G\" Type=\"Bool\"/>\n<HideParamIf Key=\"G\" Condition=\"A=true\"/>", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(LintFindings("<D>\n" + group + c.body + "\n</D>\n", {"group-key"}), c.expected);
  }
}

TEST(VqmLintGroupNamesTest, AGroupDeclaredAfterTheRuleCountsToo) {
  EXPECT_EQ(LintFindings("<D>\n<HideParamIf Key=\"G\" Condition=\"A=true\"/>\n"
                         "<ParamGroup Name=\"G\">\n<Param Name=\"A\" Type=\"Bool\"/>\n"
                         "</ParamGroup>\n</D>\n",
                         {"group-key", "undeclared-name"}),
            std::vector<std::string>{"group-key 2:19-20 -> A"});
}
}  // namespace
