// VqmJson reads every document as the JSON library's own parser does, duplicates and errors
// included, and Append keeps the order of the keys appended.
#include "VqmJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using Json = VqmJson::Json;

// The same result as Json::parse, with and without exceptions, for valid and malformed texts.
TEST(VqmJsonTest, ParsesAsTheLibraryParserDoes) {
  const char* const texts[] = {
      R"({"b": 1, "a": [true, null, 2.5, -3, 18446744073709551615, "x"], "c": {}})",
      R"([[], [{}], {"k": {"k": {"k": "deep"}}}])",
      R"({"x": 1, "y": 2, "x": 3})",  // a duplicate replaces the value, keeps its place
      R"("text")",
      "42",
      R"({"a": 1,})",
      R"({"a" 1})",
      R"([1, 2)",
      "",
      R"({"big": 1e400})",
      "{\"bad\": \"\xff\"}",
  };
  for (const char* text : texts) {
    const Json expected = Json::parse(text, nullptr, false);
    const Json parsed = VqmJson::Parse(text);
    EXPECT_EQ(expected.is_discarded(), parsed.is_discarded()) << text;
    if (!expected.is_discarded()) {
      EXPECT_EQ(expected.dump(), parsed.dump()) << text;
    }
    std::string expectedError, error;
    try {
      expectedError = Json::parse(text).dump();
    } catch (const Json::exception& e) {
      expectedError = e.what();
    }
    try {
      error = VqmJson::Parse(text, true).dump();
    } catch (const Json::exception& e) {
      error = e.what();
    }
    EXPECT_EQ(expectedError, error) << text;
  }
}

TEST(VqmJsonTest, CommentsOnlyWhenAsked) {
  const std::string text = "{/* first */ \"a\": 1 // end\n}";
  EXPECT_TRUE(VqmJson::Parse(text).is_discarded());
  EXPECT_EQ(R"({"a":1})", VqmJson::Parse(text, false, true).dump());
}

// Past the size searched key by key, duplicates are still found, wherever they stand.
TEST(VqmJsonTest, DuplicatesInALargeObject) {
  std::string text = "{";
  for (int i = 0; i < 100; ++i)
    text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ",";
  text += R"("k3": "again", "k99": "last", "k3": "third"})";
  EXPECT_EQ(Json::parse(text).dump(), VqmJson::Parse(text).dump());
}

TEST(VqmJsonTest, AppendKeepsTheOrder) {
  Json object;
  VqmJson::Append(object, "z", 1);
  VqmJson::Append(object, "a", Json::array({2}));
  VqmJson::Append(object, "", "empty");
  EXPECT_EQ(R"({"z":1,"a":[2],"":"empty"})", object.dump());
  EXPECT_EQ("empty", object[""]);
}

}  // namespace
