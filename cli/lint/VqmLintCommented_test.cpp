// Params in comments that elements name, as "vqm lint" reports them (commented-element), at the
// commented tag with a note at the first element that names the parameter.
#include "VqmLintCommented.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VqmTestLintFindings_testing.h"

namespace {
TEST(VqmLintCommentedTest, AParamInACommentThatElementsNameIsFoundWhereItStands) {
  static const struct {
    const char* body;
    std::vector<std::string> expected;
  } kCases[] = {
      {"<!-- <Param Name=\"Haze\" Type=\"Bool\"/> -->\n<HideParam Name=\"Haze\"/>",
       {"commented-element 2:6-12"}},
      // A comment left open over elements, on its second line; named by a rule's condition.
      {"<!-- later\n  <Param Name=\"Haze\" Type=\"Bool\"/> -->\n<HideParamIf Key=\"X\" "
       "Condition=\"Haze=true\"/>",
       {"commented-element 3:3-9"}},
      // Declared outside comments too, named by nothing, another element in the comment.
      {"<!-- <Param Name=\"Haze\" Type=\"Bool\"/> -->\n<Param Name=\"Haze\" Type=\"Int\"/>\n"
       "<HideParam Name=\"Haze\"/>",
       {}},
      {"<!-- <Param Name=\"Haze\" Type=\"Bool\"/> -->", {}},
      {"<!-- <DisableParam Name=\"Haze\"/> -->\n<HideParam Name=\"Haze\"/>", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(LintFindings("<D>\n" + std::string(c.body) + "\n</D>\n", {"commented-element"}),
              c.expected);
  }
}
}  // namespace
