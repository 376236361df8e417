#include "VqmLintString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(VqmLintStringTest, CopiesAndPooledTextsShareOneStore) {
  const VqmLintString made(std::string("VisQualityPresetDefinition.xml"));
  const VqmLintString copy = made;
  EXPECT_EQ(&copy.str(), &made.str());

  VqmLintString::Pool pool;
  const VqmLintString first = pool.Share(VqmLintString("preset-value"));
  const VqmLintString again = pool.Share(VqmLintString("preset-value"));
  const VqmLintString other = pool.Share(VqmLintString("redefinition"));
  EXPECT_EQ(&first.str(), &again.str());
  EXPECT_NE(&first.str(), &other.str());
  EXPECT_TRUE(pool.Share(VqmLintString()).empty());
}

TEST(VqmLintStringTest, ReadsAsTheTextItHolds) {
  const VqmLintString rule("unreachable");
  EXPECT_TRUE(rule == "unreachable");
  EXPECT_TRUE(rule == std::string("unreachable"));
  EXPECT_TRUE(std::string("unreachable") == rule);
  EXPECT_TRUE(rule != "unreadable");
  EXPECT_TRUE(VqmLintString("a") < VqmLintString("b"));
  EXPECT_EQ("[" + rule + "]", "[unreachable]");
  EXPECT_EQ(VqmLintString().str(), "");
  EXPECT_TRUE(VqmLintString("") == VqmLintString());

  // Moved from, a text holds nothing; assigned, it holds the other's text.
  VqmLintString moved = rule;
  const VqmLintString taken = std::move(moved);
  moved = taken;
  EXPECT_EQ(moved, "unreachable");
  const std::vector<VqmLintString> list = {std::string("vr"), "static"};
  EXPECT_EQ(list[0].str() + list[1].str(), "vrstatic");
}

}  // namespace
