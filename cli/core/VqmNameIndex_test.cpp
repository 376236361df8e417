/*
 * Holds the trie index to VqmSuggestions::Closest as its reference: the same names go into a
 * vector and, in the same order, into the index, and both must answer alike. The order matters
 * because equally near names are settled by which was added first.
 */
#include "VqmNameIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "VqmSuggestions.h"

namespace {
// The index answers as the comparison with every name does: by case first, then the first of
// the nearest within the limit, transpositions counting one edit.
TEST(VqmNameIndexTest, AnswersAsTheComparisonWithEveryName) {
  // "Level" and "LEVEL" end at one trie node, which keeps the first. The name of 201 letters is
  // numbered but gets no node, and the empty one sits at the root, which the walk never considers.
  // "Lxd" is one edit from both "Lod" and "Lid", so the earlier "Lod" wins.
  const std::vector<std::string> names = {
      "Level",   "level2",        "LEVEL", "Shadows", "ShadowMap",
      "ssao",    "SSAO_Radius",   "a",     "ab",      "ba",
      "Texture", "TextureFilter", "Mode",  "Node",    std::string(201, 'x'),
      "",        "Lod",           "Lid"};
  VqmNameIndex index;
  for (const std::string& name : names) index.Add(name);
  static const char* const kGiven[] = {
      "level",    "LeVeL",      "Levle", "lvel", "Lvl",  "Shadow", "Shadwos",
      "SSAO",     "ssao_radus", "b",     "ab",   "aa",   "Textur", "TextureFiltre",
      "Mde",      "Lxd",        "Lud",   "",     "zzzz", "x",      "ShadowsShadows",
      "Texturee", "ode"};
  for (const char* given : kGiven) {
    SCOPED_TRACE(given);
    EXPECT_EQ(index.Closest(given), VqmSuggestions::Closest(given, names));
  }
  EXPECT_EQ(index.Closest(std::string(201, 'x')), "") << "a long text is no typo";
  // The longest text still looked up: the 201-letter name is one edit away, yet absent from the
  // trie.
  EXPECT_EQ(index.Closest(std::string(200, 'x')),
            VqmSuggestions::Closest(std::string(200, 'x'), names));
}

// Many near names of few letters (ties, swaps, case), and texts one to four edits from them.
TEST(VqmNameIndexTest, AnswersAsTheComparisonWithEveryNameOnManyNearNames) {
  std::mt19937 random(7);
  const std::string letters = "abAB_c";
  const auto text = [&](std::size_t size) {
    std::string made;
    for (std::size_t i = 0; i < size; ++i) made += letters[random() % letters.size()];
    return made;
  };
  std::vector<std::string> names;
  VqmNameIndex index;
  for (int i = 0; i < 400; ++i) {
    names.push_back(text(1 + random() % 12));
    index.Add(names.back());
  }
  for (int i = 0; i < 400; ++i) {
    std::string given = names[random() % names.size()];
    for (std::size_t edits = random() % 5; edits > 0; --edits) {
      // Deletions can empty a one-letter name, and a remainder by zero is undefined.
      const std::size_t at = given.empty() ? 0 : random() % given.size();
      switch (random() % 4) {
        case 0:
          given.insert(at, 1, letters[random() % letters.size()]);
          break;
        case 1:
          if (!given.empty()) given.erase(at, 1);
          break;
        case 2:
          if (at + 1 < given.size()) std::swap(given[at], given[at + 1]);
          break;
        default:
          if (!given.empty()) given[at] = letters[random() % letters.size()];
      }
    }
    SCOPED_TRACE(given);
    ASSERT_EQ(index.Closest(given), VqmSuggestions::Closest(given, names));
  }
}

TEST(VqmNameIndexTest, NamesAddedLaterAreFound) {
  VqmNameIndex index;
  EXPECT_EQ(index.Closest("Levl"), "");
  index.Add("Level");
  EXPECT_EQ(index.Closest("Levl"), "Level");
  index.Add("Levl2");
  // The walk reaches "Levl2" first, since newer siblings come first; the lower number then takes
  // the tie.
  EXPECT_EQ(index.Closest("Levl"), "Level") << "the first of equally near names";
}
}  // namespace
