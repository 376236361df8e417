/*
 * Checks the rule list from both sides: the page in the source tree must already equal what Update
 * makes of it, and the rendered list must hold the heading and examples of each rule in the table.
 * Pages without usable markers must be refused.
 */
#include "VqmRuleDocs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "VqmLintRules.h"
#include "VqmTestProcess_testing.h"

namespace {
using ::testing::HasSubstr;

TEST(VqmRuleDocsTest, ThePageHoldsTheRuleListOfTheTable) {
  const std::string path = std::string(VQM_SOURCE_DIR) + "/docs/lint-rules.md";
  const std::string page = VqmTestProcess::ReadFile(path);
  // Update changes its argument, so it works on a copy and the page as read stays for the
  // comparison.
  std::string updated = page;
  std::string error;
  ASSERT_EQ(VqmRuleDocs::Update(updated, error), 0) << error;
  // Compared with == inside EXPECT_TRUE so that a failure prints the command to run, not two whole
  // pages.
  EXPECT_TRUE(updated == page) << "the rule list of " << path
                               << " is not the table's; run: vqm_docs rules " << path;
}

TEST(VqmRuleDocsTest, EachRuleHasItsHeadingAndItsExamples) {
  const std::string list = VqmRuleDocs::Render();
  for (const VqmLintRules::Rule& rule : VqmLintRules::kRules) {
    SCOPED_TRACE(std::string(rule.name));
    EXPECT_THAT(list, HasSubstr("\n### `" + std::string(rule.name) + "`\n"));
    EXPECT_THAT(list, HasSubstr(std::string(rule.example)));
    EXPECT_THAT(list, HasSubstr(std::string(rule.fix)));
  }
}

TEST(VqmRuleDocsTest, APageWithoutTheMarkersIsRefused) {
  // The second page holds both markers, but in the wrong order.
  for (std::string page :
       {std::string("no list"), std::string(VqmRuleDocs::kEnd) + VqmRuleDocs::kBegin}) {
    std::string error;
    EXPECT_EQ(VqmRuleDocs::Update(page, error), 1);
    EXPECT_THAT(error, HasSubstr("no rule list"));
  }
}
}  // namespace
