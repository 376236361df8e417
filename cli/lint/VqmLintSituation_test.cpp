// The reading pass's verdicts on what the whole reading leaves: here the groups that hold no
// parameter (empty-group), reported only where no situation that reads the group fills it.
#include "VqmLintSituation.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VqmTestLintFindings_testing.h"

namespace {
TEST(VqmLintSituationTest, AGroupThatNoSituationFillsIsFoundAtItsFirstParamGroup) {
  static const struct {
    const char* body;
    std::vector<std::string> expected;
  } kCases[] = {
      // Closed at once, with the parameters meant for it after it.
      {"<ParamGroup Name=\"Fx\"/>\n<Param Name=\"Bloom\" Type=\"Bool\"/>", {"empty-group 2:1-12"}},
      // Declared twice and filled by neither: found once, at the first.
      {"<ParamGroup Name=\"Fx\"/>\n<ParamGroup Name=\"Fx\"></ParamGroup>", {"empty-group 2:1-12"}},
      // Filled in one situation only (one vendor's devices, a variable set), or after an
      // empty declaration by a later one.
      {"<ParamGroup Name=\"RT\">\n<GPUGroup GPUVendors=\"nvidia\">\n<Param Name=\"A\" "
       "Type=\"Bool\"/>\n</GPUGroup>\n</ParamGroup>",
       {}},
      {"<ParamGroup Name=\"RT\">\n<Param Name=\"A\" Type=\"Bool\" EnvVar=\"VQM_RT\"/>\n"
       "</ParamGroup>",
       {}},
      {"<ParamGroup Name=\"Fx\"/>\n<ParamGroup Name=\"Fx\">\n<Param Name=\"Bloom\" "
       "Type=\"Bool\"/>\n</ParamGroup>",
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(LintFindings("<D>\n" + std::string(c.body) + "\n</D>\n", {"empty-group"}),
              c.expected);
  }
}
}  // namespace
