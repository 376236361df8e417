// The values that rule conditions compare: values that no checked record holds, comparisons that
// cannot hold together, and "==" written for "=", as "vqm lint" reports them in every situation.
#include "VqmLintConditionValues.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VqmTestLintFindings_testing.h"

namespace {
// A document declaring an enumeration E (x;y), a boolean B and an Int I (0-8), then body.
std::string Document(const std::string& body) {
  return "<D>\n<Param Name=\"E\" Type=\"Enum\" Range=\"x;y\"/>\n<Param Name=\"B\" "
         "Type=\"Bool\"/>\n<Param Name=\"I\" Type=\"Int\" Range=\"0-8\"/>\n" +
         body + "\n</D>\n";
}

// The findings of the condition rules on body, as "rule line:column-endColumn -> suggestion".
std::vector<std::string> ConditionFindings(const std::string& body) {
  return LintFindings(Document(body),
                      {"condition-value", "condition-conflict", "condition-syntax"});
}

TEST(VqmLintConditionValuesTest, ComparisonsThatNoCheckedRecordMatchesAreFoundAtTheirPiece) {
  static const struct {
    const char* body;
    std::vector<std::string> expected;
  } kCases[] = {
      // Not listed, another case, a boolean word, a number the check corrects into the bounds.
      {"<HideParamIf Key=\"I\" Condition=\"E=z\"/>", {"condition-value 5:33-36 -> E=x"}},
      {"<HideParamIf Key=\"I\" Condition=\"B=true;E!=X\"/>", {"condition-value 5:40-44 -> E!=x"}},
      {"<HideParamIf Key=\"I\" Condition=\"B=yes\"/>", {"condition-value 5:33-38"}},
      {"<HideParamIf Key=\"B\" Condition=\"I=20\"/>", {"condition-value 5:33-37"}},
      // A boolean word in other capitals: the check keeps them, comparisons do not.
      {"<HideParamIf Key=\"I\" Condition=\"B!=False\"/>", {"condition-value 5:33-41 -> B!=false"}},
      // A decimal number compared with a parameter with real bounds, with either separator: the
      // preset's value holds the locale's; a whole number, an Int's number.
      {"<Param Name=\"R\" Type=\"Real\" Range=\"0-4\"/>\n<HideParamIf Key=\"I\" "
       "Condition=\"R=0.5;B=true\"/>",
       {"condition-value 6:33-38"}},
      {"<Param Name=\"R\" Type=\"RealSlider\" Range=\"0-4\"/>\n<HideParamIf Key=\"I\" "
       "Condition=\"R!=0,5\"/>",
       {"condition-value 6:33-39"}},
      {"<Param Name=\"R\" Type=\"Real\" Range=\"0-4\"/>\n<HideParamIf Key=\"I\" "
       "Condition=\"R=1\"/>",
       {}},
      // Valid in one situation only: the value exists only on the devices of one vendor.
      {"<HideParamIf Key=\"I\" Condition=\"E=q\"/>\n<GPUGroup GPUVendors=\"intel\">\n"
       "<AddParamEnum Name=\"E\" Range=\"q\"/>\n</GPUGroup>",
       {}},
      // A value that a later element adds, an empty value (a record without the parameter), a
      // name that no parameter has (undeclared-name), blanks (condition-syntax).
      {"<HideParamIf Key=\"I\" Condition=\"E=q\"/>\n<AddParamEnum Name=\"E\" Range=\"q\"/>", {}},
      {"<HideParamIf Key=\"I\" Condition=\"E=;B!=\"/>", {}},
      {"<HideParamIf Key=\"I\" Condition=\"Nothing=z\"/>", {}},
      {"<HideParamIf Key=\"I\" Condition=\"E = z\"/>", {"condition-syntax 5:22-39 -> E=z"}},
      // "==" is the syntax's finding, with the condition as meant; the value is not judged.
      {"<HideParamIf Key=\"I\" Condition=\"E==x;B!==true\"/>",
       {"condition-syntax 5:22-47 -> E=x;B!=true"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(ConditionFindings(c.body), c.expected);
  }
}

TEST(VqmLintConditionValuesTest, AConditionAskingOneParameterForTwoValuesIsFoundOnce) {
  static const struct {
    const char* condition;
    std::vector<std::string> expected;
  } kCases[] = {
      {"E=x;E=y", {"condition-conflict 5:37-40"}},
      {"E=x;B=true;E!=x", {"condition-conflict 5:44-48"}},
      {"E!=x;E=x", {"condition-conflict 5:38-41"}},
      {"E=x;E=y;E=x", {"condition-conflict 5:37-40"}},
      // Consistent: two refusals, one value asked twice, different parameters.
      {"E!=x;E!=y", {}},
      {"E=x;E=x", {}},
      {"E=x;B=x", {"condition-value 5:37-40"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.condition);
    EXPECT_EQ(ConditionFindings("<HideParamIf Key=\"I\" Condition=\"" + std::string(c.condition) +
                                "\"/>"),
              c.expected);
  }
}
}  // namespace
