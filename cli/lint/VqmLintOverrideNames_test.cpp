// Application overrides spelled two ways, as "vqm lint" reports them (override-name): each use of
// a later spelling, with the first suggested and a note where that is first used.
#include "VqmLintOverrideNames.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "VqmTestLintFindings_testing.h"
#include "VqmTestProcess_testing.h"

namespace {
TEST(VqmLintOverrideNamesTest, EachUseOfALaterSpellingIsFoundWithTheFirstSuggested) {
  static const struct {
    const char* body;
    std::vector<std::string> expected;
  } kCases[] = {
      {"<AppOverride Name=\"Review\"/>\n<AppOverride Name=\"review\"/>\n"
       "<AppOverride Name=\"REVIEW\"/>\n<AppOverride Name=\"review\"/>",
       {"override-name 3:14-27 -> Review", "override-name 4:14-27 -> Review",
        "override-name 5:14-27 -> Review"}},
      // A name that lists applications, with either separator: no spelling to suggest.
      {"<AppOverride Name=\"Review,Kiosk\"/>\n<AppOverride Name=\"Review;Kiosk\"/>",
       {"override-name 2:14-33", "override-name 3:14-33"}},
      // One spelling used again, two names, a name with blanks (blank-name's), no name.
      {"<AppOverride Name=\"Review\"/>\n<AppOverride Name=\"Review\"/>", {}},
      {"<AppOverride Name=\"Review\"/>\n<AppOverride Name=\"Reviews\"/>", {}},
      {"<AppOverride Name=\"Review\"/>\n<AppOverride Name=\"review \"/>\n<AppOverride/>", {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.body);
    EXPECT_EQ(LintFindings("<D>\n" + std::string(c.body) + "\n</D>\n", {"override-name"}),
              c.expected);
  }
}

TEST(VqmLintOverrideNamesTest, TheNoteStandsWhereTheFirstSpellingIsFirstUsed) {
  const VqmTestProcess::Result run = VqmTestProcess::RunWithInput(
      {"lint", "-", "--name", "VisQualityPresetDefinition.xml", "--format", "json"},
      "<D>\n<AppOverride Name=\"Kiosk\"/>\n<AppOverride Name=\"kiosk\"/>\n</D>\n");
  const auto findings = nlohmann::ordered_json::parse(run.out)["findings"];
  ASSERT_EQ(findings.size(), 1u) << run.out;
  ASSERT_EQ(findings[0]["notes"].size(), 1u);
  EXPECT_EQ(findings[0]["notes"][0]["line"], 2);
  EXPECT_EQ(findings[0]["notes"][0]["column"], 1);
}
}  // namespace
