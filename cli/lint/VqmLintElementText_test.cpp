// Text written inside elements, which the reader does not read, as "vqm lint" reports it
// (element-text): at the first text of each element that is not blank.
#include "VqmLintElementText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VqmTestLintFindings_testing.h"

namespace {
TEST(VqmLintElementTextTest, TextInsideAnElementOfTheFormatIsFoundWhereItStarts) {
  static const struct {
    const char* body;
    std::vector<std::string> expected;
  } kCases[] = {
      {"<ForceParamValue Name=\"F\">false</ForceParamValue>", {"element-text 2:27-32"}},
      {"<ForceParamValue Name=\"F\"><![CDATA[false]]></ForceParamValue>", {"element-text 2:36-41"}},
      // Found after the blanks before it, once per element, also in the document element.
      {"<ParamGroup Name=\"G\">\n  two\n  lines <Param Name=\"A\" Type=\"Bool\">x</Param>\n"
       "</ParamGroup>",
       {"element-text 3:3-6", "element-text 4:37-38"}},
      {"notes", {"element-text 2:1-6"}},
      // Blanks, comments, and the text of an element that is no element of the format.
      {"<ParamGroup Name=\"G\">\n  <!-- a note -->\n  <Param Name=\"A\" Type=\"Bool\"/>\n"
       "</ParamGroup>",
       {}},
      {"<Notes>free text</Notes>", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(LintFindings("<D>\n" + std::string(c.body) + "\n</D>\n", {"element-text"}),
              c.expected);
  }
}
}  // namespace
