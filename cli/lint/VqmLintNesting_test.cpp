// VqmLintNesting: the elements that an inner end tag takes out of a section of its kind are one
// finding, at the first of them, with notes at the inner element (and how many more it took
// out) and at the section around it.
#include "VqmLintNesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VqmTestProcess_testing.h"

namespace {
using ::testing::ElementsAre;
using ::testing::HasSubstr;

TEST(VqmLintNestingTest, OneFindingPerInnerEndTagAtTheFirstElementItTakesOut) {
  const std::string text =
      "<D>\n<ParamGroup Name=\"Display\">\n  <ParamGroup Name=\"Shadows\">\n"
      "    <Param Name=\"ShadowQuality\" Type=\"Bool\"/>\n  </ParamGroup>\n"
      "  <Param Name=\"Gamma\" Type=\"Bool\"/>\n  <Param Name=\"Contrast\" Type=\"Bool\"/>\n"
      "  <Param Name=\"Exposure\" Type=\"Bool\"/>\n</ParamGroup>\n</D>";
  const VqmTestProcess::Result run =
      VqmTestProcess::RunWithInput({"lint", "-", "--name", "VisQualityPresetDefinition.xml"}, text);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(
      VqmTestProcess::Lines(run.out),
      ElementsAre(HasSubstr(":6:3: warning: Param Name=\"Gamma\": belongs to no group, not to the "
                            "ParamGroup \"Display\" around it: the end tag of the ParamGroup at "
                            "3:3 inside it ended the group (groups do not nest) [nested-section]"),
                  HasSubstr(":3:3: note: the end tag of this ParamGroup ends it; 2 more elements "
                            "after the first are taken out of the section so"),
                  HasSubstr(":2:1: note: the ParamGroup around it starts here")));
}

TEST(VqmLintNestingTest, ASectionOfAnotherKindInsideIsNoNesting) {
  // The GPUGroup's end tag ends neither the group nor the override around it.
  const std::string text =
      "<D>\n<ParamGroup Name=\"G\">\n<GPUGroup GPUVendors=\"intel\"><GIActive/></GPUGroup>\n"
      "<Param Name=\"A\" Type=\"Bool\"/>\n</ParamGroup>\n<AppOverride Name=\"Review\">\n"
      "<GPUGroup GPUVendors=\"amd\"></GPUGroup>\n<PresetDef Name=\"Low\" A=\"true\"/>\n"
      "</AppOverride>\n</D>";
  const VqmTestProcess::Result run =
      VqmTestProcess::RunWithInput({"lint", "-", "--name", "VisQualityPresetDefinition.xml"}, text);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
}
}  // namespace
