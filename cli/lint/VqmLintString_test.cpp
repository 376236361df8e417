/*
 * Checks that VqmLintString stores equal texts once and that it compares, joins and moves like the
 * text it holds. Sharing is tested by comparing the addresses that str() returns, first on one
 * thread and then after four threads have made and dropped overlapping texts.
 */
#include "VqmLintString.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Equal texts share one store however they were made, on any thread; a text let go by its
// last holder is made anew.
TEST(VqmLintStringTest, EqualTextsShareOneStore) {
  const VqmLintString made(std::string("VisQualityPresetDefinition.xml"));
  const VqmLintString copy = made;
  const VqmLintString again("VisQualityPresetDefinition.xml");
  EXPECT_EQ(&copy.str(), &made.str());
  EXPECT_EQ(&again.str(), &made.str());
  EXPECT_NE(&VqmLintString("redefinition").str(), &made.str());
  EXPECT_TRUE(VqmLintString(std::string()).empty());

  std::vector<std::thread> threads;
  // Sized before the threads start, because each thread keeps a reference to its own element and
  // growth would move them.
  std::vector<std::vector<VqmLintString>> madeOn(4);
  for (auto& texts : madeOn) {
    threads.emplace_back([&texts] {
      for (int i = 0; i < 2000; ++i) {
        texts.emplace_back(i % 2 ? "preset-value" : "rule " + std::to_string(i % 50));
        // Dropping 667 of the 2000 texts lets holder counts fall while other threads look up the
        // same texts; 1333 remain on each thread.
        if (i % 3 == 0) texts.erase(texts.begin());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const auto& texts : madeOn) {
    for (const VqmLintString& text : texts) {
      EXPECT_EQ(&text.str(), &VqmLintString(text.str()).str()) << text;
    }
  }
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
  // An empty text stores nothing, so it equals a default-made one.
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
