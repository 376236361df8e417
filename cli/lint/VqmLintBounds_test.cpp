// Bounds that the parameter list reads otherwise than written, in a Param's Range and SoftRange
// and in a ModifyParamRange or AddParamEnum, as "vqm lint" reports them (rule range-syntax).
#include "VqmLintBounds.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VqmTestLintFindings_testing.h"

namespace {
TEST(VqmLintBoundsTest, ABoundReadOtherwiseThanWrittenIsFoundAtTheBound) {
  static const struct {
    const char* body;
    std::vector<std::string> expected;
  } kCases[] = {
      // A decimal comma (read as 0 where the separator is "."), offered with "." where that
      // reads whole; a fraction for a whole-number type; a bound that is no number.
      {"<Param Name=\"G\" Type=\"Real\" Range=\"0,5-3\"/>", {"range-syntax 2:36-39 -> 0.5"}},
      {"<Param Name=\"G\" Type=\"RealSlider\" Range=\"0-3\" SoftRange=\"1-2,5\"/>",
       {"range-syntax 2:60-63 -> 2.5"}},
      {"<Param Name=\"I\" Type=\"Int\" Range=\"0-10.5\"/>", {"range-syntax 2:37-41"}},
      {"<Param Name=\"I\" Type=\"IntSlider\" Range=\"0,5-8\"/>", {"range-syntax 2:41-44"}},
      {"<Param Name=\"I\" Type=\"Int\" Range=\"min-8\"/>", {"range-syntax 2:35-38"}},
      // The same judgement where a later element sets the bounds of a declared parameter.
      {"<Param Name=\"G\" Type=\"Real\" Range=\"0-3\"/>\n<ModifyParamRange Name=\"G\" "
       "Range=\"0-2,5\"/>",
       {"range-syntax 3:37-40 -> 2.5"}},
      // Read as written: decimals with ".", an exponent, a unit after the number (read as the
      // number it starts with), a text that gives no two bounds (the reader's own report), a
      // type without bounds.
      {"<Param Name=\"G\" Type=\"Real\" Range=\"0.5-1e1\" SoftRange=\"1-2px\"/>", {}},
      {"<Param Name=\"I\" Type=\"Int\" Range=\"8\"/>", {"range-syntax 2:28-37"}},
      {"<Param Name=\"E\" Type=\"Enum\" Range=\"0,5;1\"/>", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(LintFindings("<D>\n" + std::string(c.body) + "\n</D>\n", {"range-syntax"}),
              c.expected);
  }
}
}  // namespace
