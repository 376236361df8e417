// Parameters with bounds declared without a range, as "vqm lint" reports them (missing-range):
// at the Param that stands last, when no later element gives the bounds, with what the value
// check then makes of every value.
#include "VqmLintMissingRange.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VqmTestLintFindings_testing.h"
#include "VqmTestProcess_testing.h"

namespace {
TEST(VqmLintMissingRangeTest, AParamWithoutBoundsIsFoundUnlessALaterElementGivesThem) {
  static const struct {
    const char* body;
    std::vector<std::string> expected;
  } kCases[] = {
      {"<Param Name=\"A\" Type=\"Int\"/>", {"missing-range 2:1-7"}},
      {"<Param Name=\"A\" Type=\"Real\" Range=\"\"/>", {"missing-range 2:1-7"}},
      {"<Param Name=\"A\" Type=\"IntSlider\" SoftRange=\"1-4\"/>", {"missing-range 2:1-7"}},
      // The last declaration counts.
      {"<Param Name=\"A\" Type=\"Int\" Range=\"0-8\"/>\n<Param Name=\"A\" Type=\"Int\"/>",
       {"missing-range 3:1-7"}},
      {"<Param Name=\"A\" Type=\"Int\"/>\n<Param Name=\"A\" Type=\"Int\" Range=\"0-8\"/>", {}},
      {"<Param Name=\"A\" Type=\"Int\"/>\n<Param Name=\"A\" Type=\"Bool\"/>", {}},
      // Bounds given later; types without bounds.
      {"<Param Name=\"A\" Type=\"Int\"/>\n<ModifyParamRange Name=\"A\" Range=\"0-8\"/>", {}},
      {"<Param Name=\"A\" Type=\"Real\"/>\n<AddParamEnum Name=\"A\" Range=\"0.5-2\"/>", {}},
      {"<Param Name=\"A\" Type=\"Bool\"/>\n<Param Name=\"B\" Type=\"Enum\"/>\n"
       "<Param Name=\"C\" Type=\"Text\"/>",
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(LintFindings("<D>\n" + std::string(c.body) + "\n</D>\n", {"missing-range"}),
              c.expected);
  }
}

// The group gives A the bounds 0 to 8 for intel devices only, so the one finding left names the
// baseline as its situation.
TEST(VqmLintMissingRangeTest, BoundsGivenInOneSituationOnlyLeaveTheFindingInTheOthers) {
  EXPECT_EQ(LintFindings("<D>\n<Param Name=\"A\" Type=\"Int\"/>\n<GPUGroup GPUVendors=\"intel\">\n"
                         "<ModifyParamRange Name=\"A\" Range=\"0-8\"/>\n</GPUGroup>\n</D>\n",
                         {"missing-range"}),
            std::vector<std::string>{"missing-range 2:1-7 [baseline]"});
}

// The two types differ in what the value check answers for them: the Int message names the value
// "0", while the IntSlider message has no such clause.
TEST(VqmLintMissingRangeTest, TheFindingSaysWhatTheValueCheckMakesOfEveryValue) {
  const VqmTestProcess::Result run = VqmTestProcess::RunWithInput(
      {"lint", "-", "--name", "VisQualityPresetDefinition.xml"},
      "<D>\n<Param Name=\"Lod\" Type=\"Int\"/>\n<Param Name=\"Fov\" Type=\"IntSlider\"/>\n</D>\n");
  const std::vector<std::string> lines = VqmTestProcess::Lines(run.out);
  // Stops here on a wrong count, since both lines are indexed below.
  ASSERT_EQ(lines.size(), 2u) << run.out << run.err;
  EXPECT_NE(lines[0].find("bounds are 0 and 0; the value check makes every value \"0\""),
            std::string::npos)
      << lines[0];
  // The rule's name directly after the bounds shows that the clause on the value check was left
  // out.
  EXPECT_NE(lines[1].find("bounds are 0 and 0 [missing-range]"), std::string::npos) << lines[1];
}
}  // namespace
