// VqmJson reads every document as the JSON library's own parser does, duplicates and errors
// included, and Append keeps the order of the keys appended.
#include "VqmJson.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {
using Json = VqmJson::Json;

// The same result as Json::parse, with and without exceptions, for valid and malformed texts.
void ExpectAsTheLibrary(const std::string& text) {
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
  for (const char* text : texts) ExpectAsTheLibrary(text);
}

// Long strings (a whole document in a message) are decoded apart from the library's reader:
// every escape, every kind of UTF-8 character, and each malformed content that the reader
// refuses, as keys and values, beside short strings and with an error after them.
TEST(VqmJsonTest, LongStringsAsTheLibraryParserDoes) {
  const std::string filler(5000, 'x');
  const char* const contents[] = {
      "plain",
      R"(\" \\ \/ \b \f \n \r \t)",
      R"(\u0041\u00e9\u20AC\u0000\ud83d\ude00)",
      "\x7f \xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf",
      // refused: a lone or reversed surrogate, a bad escape, a short \u, control characters
      R"(\ud83d)",
      R"(\ude00\ud83d)",
      R"(\ud83d\u0041)",
      R"(\x)",
      R"(\u12)",
      R"(\u12g4)",
      "\x01",
      "\t",
      // refused: overlong forms, encoded surrogates, beyond U+10FFFF, cut characters
      "\xc0\xaf",
      "\xe0\x80\xaf",
      "\xed\xa0\x80",
      "\xf0\x80\x80\xaf",
      "\xf4\x90\x80\x80",
      "\xf5\x80\x80\x80",
      "\xc3",
      "\xe2\x82",
      "\x80",
  };
  for (const char* content : contents) {
    const std::string text = std::string(content) + filler + content;
    ExpectAsTheLibrary("{\"a\": \"" + text + "\", \"b\": [\"short\", \"" + text + "\"]}");
    ExpectAsTheLibrary("{\"" + text + "\": 1, \"" + text + "\": 2, \"c\": \"\\n\"}");
    ExpectAsTheLibrary("[\"" + text + "\", \"" + text + "\" 1]");
    ExpectAsTheLibrary("[\"" + text + "\", {\"z\": \"" + text);
  }
  ExpectAsTheLibrary("[\"" + filler + "\\\"], \"" + filler + "\"]");
  EXPECT_EQ(filler, VqmJson::Parse("/* */ [\"" + filler + "\"]", false, true)[0]);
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

std::string Nested(std::size_t depth, const std::string& open, const std::string& close) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += open;
  text += "0";
  for (std::size_t i = 0; i < depth; ++i) text += close;
  return text;
}

// A document nested to the limit is read, and what is done with it later (copy, compare, write,
// destroy) recurses no deeper than the limit; one level more is a parse error that says so,
// whatever the depth past it (a document far deeper would overflow the stack when copied).
TEST(VqmJsonTest, NestingUpToTheLimit) {
  const std::size_t limit = VqmJson::kMaxDepth;
  for (const auto& [open, close] : {std::pair<std::string, std::string>{"[", "]"},
                                    {"{\"k\": ", "}"},
                                    {"[{\"a\": 1, \"b\": ", "}]"}}) {
    const std::size_t levels = open.front() == '[' && close.size() == 2 ? limit / 2 : limit;
    const std::string atLimit = Nested(levels, open, close);
    const Json parsed = VqmJson::Parse(atLimit);
    ASSERT_FALSE(parsed.is_discarded()) << open;
    const Json copy = parsed;
    EXPECT_EQ(copy, parsed);
    EXPECT_EQ(copy.dump(), parsed.dump());
    for (std::size_t past : {levels + 1, levels * 200}) {
      std::string error;
      EXPECT_TRUE(VqmJson::Parse(Nested(past, open, close), error).is_discarded()) << past;
      EXPECT_EQ(error,
                "parse error: syntax error while parsing value - the document is nested "
                "deeper than " +
                    std::to_string(limit) + " levels");
      EXPECT_THROW(VqmJson::Parse(Nested(past, open, close), true), Json::parse_error);
    }
  }
}

// An object that grows while its values are nested deeply does not copy them: many keys, each
// holding a value nested to near the limit, read in time and stack proportional to the text.
TEST(VqmJsonTest, GrowingObjectsOfNestedValues) {
  std::string text = "{";
  for (int i = 0; i < 200; ++i) {
    text += (i ? ", \"k" : "\"k") + std::to_string(i) +
            "\": " + Nested(VqmJson::kMaxDepth - 1, "[", "]");
  }
  text += "}";
  const Json parsed = VqmJson::Parse(text);
  ASSERT_TRUE(parsed.is_object());
  EXPECT_EQ(200u, parsed.size());
  EXPECT_EQ(Json::parse(text), parsed);
}

TEST(VqmJsonTest, ErrorsSayWhy) {
  std::string error;
  EXPECT_TRUE(VqmJson::Parse(R"({"a" 1})", error).is_discarded());
  EXPECT_EQ(0u, error.find("parse error at line 1, column 6:")) << error;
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
