// VqmLintXmlError: each kind of XML that is not well formed is one finding, worded for the
// author, at the text to look at (where it was opened for what never ends), with the notes and
// the fix that exist.
#include "VqmLintXmlError.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "VqmTestProcess_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::HasSubstr;

// A member that the JSON lacks counts as 0, so a missing position shows up as a failed comparison
// instead of an exception.
std::string Range(const Json& at) {
  return std::to_string(at.value("line", 0)) + ":" + std::to_string(at.value("column", 0)) + "-" +
         std::to_string(at.value("endLine", 0)) + ":" + std::to_string(at.value("endColumn", 0));
}

// Runs the whole command on each text, so the scan, the wording and the merging with the reading
// pass are tested together. In the first case "<Param Name=\"Caf" fills 16 columns, so the byte
// 0xE9 stands at 2:17 and the exclusive end is 2:18.
TEST(VqmLintXmlErrorTest, EachErrorIsOneFindingWordedForTheAuthor) {
  static const struct {
    const char* text;
    const char* range;  // of the finding
    const char* says;   // part of its message
    // Like says, this is matched as a substring, so "" accepts any hint. The note and suggestion
    // are compared in full, so "" there demands that none exists.
    const char* hint;
    const char* note;        // "LINE:COLUMN message" of its first note, or ""
    const char* suggestion;  // "TEXT@RANGE", or "" for none
  } kCases[] = {
      {"<D>\n<Param Name=\"Caf\xE9\" Type=\"Bool\"/>\n</D>", "2:17-2:18",
       "(not well-formed (invalid token)): the byte 0xE9 at 2:17 is not UTF-8, which a document "
       "without an encoding declaration is",
       "save the file as UTF-8", "", ""},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<D>\n<Param Name=\"\xFC\" Type=\"Bool\"/>\n"
       "</D>",
       "3:14-3:15", "the byte 0xFC at 3:14 is not UTF-8, the encoding that the declaration names",
       "save the file as UTF-8", "", ""},
      {"<D>\n<!-- was -- now -->\n<GIActive/>\n</D>", "2:10-2:12",
       "\"--\" at 2:10 inside a comment: a comment may not hold two hyphens in a row",
       "write \"- -\"", "", ""},
      {"<D>\n<GIActive/>\n  <!-- the rest\n<GIActive/>\n</D>\n", "3:3-3:7",
       "the comment opened at 3:3 never ends (no \"-->\" follows)", "", "", ""},
      {"<D>\n<![CDATA[ text\n<GIActive/>\n</D>\n", "2:1-2:10",
       "the CDATA section opened at 2:1 never ends (no \"]]>\" follows)", "",
       "5:1 the file ends here", ""},
      {"<D>\n<GIActive/>\n<Param Name=\"A\"\n", "3:1-3:7",
       "the tag <Param opened at 3:1 never ends (no \">\" follows)", "", "", ""},
      {"<D>\n<ParamGroup Name=\"G\">\n<GIActive/>\n", "2:1-2:12",
       "the element <ParamGroup> opened at 2:1 never ends: the file ends before its end tag",
       "expected </ParamGroup> before the end of the file", "4:1 the file ends here", ""},
      {"\n  <?xml version=\"1.0\"?>\n<D/>\n", "2:3-2:8",
       "the declaration at 2:3 is not at the start of the file", "delete the blank text before it",
       "", "@1:1-2:3"},
      {"<!-- a -->\n<?xml version=\"1.0\"?>\n<D/>\n", "2:1-2:6",
       "the declaration at 2:1 is not at the start of the file", "", "", ""},
      {"<D>\n<ParamGroup Name=\"G\">\n</Param>\n</D>", "3:3-3:8",
       "the end tag does not close <ParamGroup> opened at 2:1",
       "expected </ParamGroup> opened at 2:1", "2:1 ParamGroup opened here", ""},
      // A character reference to a number that is no character, in a value or in text.
      {"<D>\n<Param Name=\"A&#0;\" Type=\"Bool\"/>\n</D>", "2:15-2:19",
       "(reference to invalid character number): the character reference \"&#0;\" at 2:15 names "
       "U+0000, which XML does not allow: NUL is no character",
       "U+0020 to U+D7FF, U+E000 to U+FFFD or U+10000 to U+10FFFF", "", ""},
      {"<D>\n<Param Name=\"A&#x1B;\" Type=\"Bool\"/>\n</D>", "2:15-2:21",
       "names U+001B, which XML does not allow: XML allows no control character but tab", "", "",
       ""},
      {"<D>\n  text &#xD800; <GIActive/>\n</D>", "2:8-2:16",
       "\"&#xD800;\" at 2:8 names U+D800, which XML does not allow: a surrogate", "", "", ""},
      {"<D>\n<Param Name=\"&#65535;\" Type=\"Bool\"/>\n</D>", "2:14-2:22",
       "names U+FFFF, which XML does not allow: it is a noncharacter", "", "", ""},
      {"<D>\n<Param Name=\"&#x110000;\" Type=\"Bool\"/>\n</D>", "2:14-2:24",
       "\"&#x110000;\" at 2:14 names a number beyond U+10FFFF, the last character", "", "", ""},
      {"<D>\n<Param Name=\"&#99999999999999999999;\" Type=\"Bool\"/>\n</D>", "2:14-2:37",
       "names a number beyond U+10FFFF", "", "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // The "-" has the document read from standard input, and --name gives the findings their file
    // name.
    const VqmTestProcess::Result run = VqmTestProcess::RunWithInput(
        {"lint", "-", "--name", "VisQualityPresetDefinition.xml", "--format", "json"}, c.text);
    EXPECT_EQ(run.status, 2) << run.err;
    // With exceptions turned off, output that is no JSON gives a discarded value, which is no
    // object; the assertion below then shows the output and ends the test, leaving the later cases
    // unrun.
    const Json document = Json::parse(run.out, nullptr, false);
    ASSERT_TRUE(document.is_object()) << run.out << run.err;
    std::vector<Json> errors;
    // The same text may break other rules as well, so the findings on the XML error are picked out
    // by rule.
    for (const Json& finding : document["findings"]) {
      if (finding["rule"] == "mismatched-tag") errors.push_back(finding);
    }
    // Both the text pass and the reading pass can meet the error, and this checks that the linter
    // leaves one finding of it. It has to be an ASSERT, as front() needs an element.
    ASSERT_EQ(errors.size(), 1u) << run.out;
    const Json& finding = errors.front();
    EXPECT_EQ(Range(finding), c.range);
    EXPECT_THAT(finding["message"].get<std::string>(), HasSubstr(c.says));
    EXPECT_THAT(finding["message"].get<std::string>(), HasSubstr("; the reading stops here"));
    // Read without a default, so the output must hold a hint member even for findings that have no
    // hint, such as the one on an unclosed comment. Notes and suggestion may be absent.
    EXPECT_THAT(finding["hint"].get<std::string>(), HasSubstr(c.hint));
    const Json notes = finding.value("notes", Json::array());
    // Only the first note is compared; further ones would go unnoticed.
    EXPECT_EQ(notes.empty() ? ""
                            : std::to_string(notes[0].value("line", 0)) + ":" +
                                  std::to_string(notes[0].value("column", 0)) + " " +
                                  notes[0].value("message", ""),
              c.note);
    const Json suggestion = finding.value("suggestion", Json());
    // A deletion has an empty text, so the blank text before a declaration at 2:3 gives
    // "@1:1-2:3", which differs from the "" of no suggestion.
    EXPECT_EQ(suggestion.is_object() ? suggestion.value("text", "") + "@" + Range(suggestion) : "",
              c.suggestion);
  }
}

// The bytes 0xC3 0x97 are a whole UTF-8 sequence, so the encoding is not blamed, but the character
// may not begin an attribute name. It follows 16 characters on its line, hence column 17. Both
// bytes have to appear in the message: cutting after the first would leave broken UTF-8 in the
// output.
TEST(VqmLintXmlErrorTest, AValidCharacterThatCannotStandThereIsNamedAsWritten) {
  const VqmTestProcess::Result run =
      VqmTestProcess::RunWithInput({"lint", "-", "--name", "VisQualityPresetDefinition.xml"},
                                   "<D>\n<Param Name=\"A\" \xC3\x97=\"1\"/>\n</D>");
  // Without --format json the finding comes as a line of text; the match starts at the colon after
  // the file name.
  EXPECT_THAT(run.out,
              HasSubstr(":2:17: error: not well-formed XML (not well-formed (invalid "
                        "token)): \"\xC3\x97\" cannot stand here; the reading stops here"));
}
}  // namespace
