// Names declared with blanks at their ends or empty, as "vqm lint" reports them (blank-name),
// and the references to them, which suggest nothing: the declaration's fix drops the blanks, and
// a reference rewritten with them would name nothing once both are applied.
#include "VqmLintDeclaredName.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VqmTestLintFindings_testing.h"

namespace {
TEST(VqmLintDeclaredNameTest, ADeclaredNameWithBlanksOrNoneIsFoundAtItsValue) {
  static const struct {
    const char* body;
    std::vector<std::string> expected;
  } kCases[] = {
      {"<Param Name=\"Fog \" Type=\"Bool\"/>\n<DisableParam Name=\"Fog\"/>",
       {"blank-name 2:8-19 -> Fog", "undefined-param 3:15-25"}},
      {"<ParamGroup Name=\" Effects\"/>", {"blank-name 2:13-28 -> Effects"}},
      {"<AppOverride Name=\"Review\t\"/>", {"blank-name 2:14-28 -> Review"}},
      {"<ParamGroup Name=\"\"/>", {"blank-name 2:13-20"}},
      {"<AppOverride Name=\"  \"/>", {"blank-name 2:14-23"}},
      {"<AppOverride>\n<ForceParamValue Name=\"A\" Value=\"1\"/>\n</AppOverride>",
       {"blank-name 2:1-13"}},
      // Names of other elements are references (judged as such), PresetDef names presets.
      {"<Param Name=\"Fog\" Type=\"Bool\"/>\n<HideParam Name=\"Fog\"/>", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(
        LintFindings("<D>\n" + std::string(c.body) + "\n</D>\n", {"blank-name", "undefined-param"}),
        c.expected);
  }
}
}  // namespace
