/*
 * Runs the vqm tool on definition files that break off partway and compares its exit status,
 * standard error and output with what a stopped reading must give. The first two tests go through
 * the whole tool, as text and as JSON. The remaining ones call the element counter of
 * VqmReadingReport directly, on encoded strings and on files written for the purpose, because the
 * number of unread elements in the warnings rests on it.
 */
#include "VqmReadingReport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "VqmTestProcess_testing.h"
#include "ZULTemporaryFolder_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::HasSubstr;

const std::string kStatic = VqmTestProcess::Fixture("broken/VisQualityPresetDefinition.xml");
const std::string kGI = VqmTestProcess::Fixture("broken/VisQualityGIPresetDefinition.xml");

// Puts the folder of broken definitions in front of the extra arguments, so a case lists just what
// sets it apart.
std::vector<std::string> Broken(const std::string& command, std::vector<std::string> extra) {
  extra.insert(extra.begin(), {"--graphic-path", VqmTestProcess::Fixture("broken")});
  return VqmTestProcess::FixtureArgs(command, extra);
}

TEST(VqmReadingReportTest, AReadingThatStoppedEarlySaysWhereWhyAndWhatItLeft) {
  static const struct {
    std::vector<std::string> args;
    std::string warning;
  } kCases[] = {
      {Broken("show", {}), kStatic + ":6:35: warning: the reading stopped here (not well-formed "
                                     "(invalid token)); the 2 elements after it were not read\n"},
      {Broken("check", {"--preset", "Low"}),
       kStatic + ":6:35: warning: the reading stopped here (not well-formed (invalid token)); "
                 "the 2 elements after it were not read\n"},
      {Broken("show", {"--mode", "gi"}),
       kGI + ":4:42: warning: the reading stopped here (duplicate attribute); the 1 elements "
             "after it were not read\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.warning);
    VqmTestProcess::Result run = VqmTestProcess::Run(c.args);
    // Without --strict a stopped reading is a warning: the command still succeeds and prints what
    // was read before the stop.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, c.warning);
    EXPECT_NE(run.out, "");

    // With --strict the warning and the output must stay the same to the letter; the status alone
    // changes, from 0 to 2.
    std::vector<std::string> strict = c.args;
    strict.push_back("--strict");
    VqmTestProcess::Result failing = VqmTestProcess::Run(strict);
    EXPECT_EQ(failing.status, 2);
    EXPECT_EQ(failing.err, c.warning);
    EXPECT_EQ(failing.out, run.out);
  }
}

TEST(VqmReadingReportTest, TheJsonDocumentsSayWhereTheReadingStopped) {
  for (const char* command : {"show", "check"}) {
    SCOPED_TRACE(command);
    VqmTestProcess::Result run = VqmTestProcess::Run(Broken(command, {"--json"}));
    // Stops here on failure, since parsing the output of a failed run would throw and hide the
    // message in run.err.
    ASSERT_EQ(run.status, 0) << run.err;
    // Objects of ordered_json compare in key order, so this also fixes the order in which the keys
    // are written.
    EXPECT_EQ(Json::parse(run.out)["readingStopped"],
              Json({{"file", kStatic},
                    {"line", 6},
                    {"column", 35},
                    {"reason", "not well-formed (invalid token)"},
                    {"elementsNotRead", 2}}));
  }
  VqmTestProcess::Result whole =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("show", {"--json"}));
  // After a complete reading the key is absent, not null, so a consumer can test for its presence.
  EXPECT_FALSE(Json::parse(whole.out).contains("readingStopped"));
  EXPECT_EQ(whole.err, "");
}

// The ASCII text in code units of width bytes, big-endian or not, with a byte order mark or
// without.
std::string Encoded(const std::string& text, std::size_t width, bool big, bool mark) {
  std::string encoded;
  const auto unit = [&](unsigned long value) {
    for (std::size_t b = 0; b < width; ++b) {
      // The first byte written is the highest one in big-endian order and the lowest in
      // little-endian. With width 2 the mark 0xFEFF becomes FE FF when big and FF FE when not.
      const std::size_t shift = 8 * (big ? width - 1 - b : b);
      encoded += static_cast<char>((value >> shift) & 0xFF);
    }
  };
  if (mark) unit(0xFEFF);
  for (char c : text) unit(static_cast<unsigned char>(c));
  // A character beyond the basic plane, as a surrogate pair in UTF-16.
  if (width == 2) {
    // The pair for U+1F600: 0x1F600 - 0x10000 is 0xF600, whose upper ten bits 0x3D and lower ten
    // bits 0x200 are added to 0xD800 and 0xDC00. It follows the last tag, so it must not change
    // the counts.
    unit(0xD83D), unit(0xDE00);
  } else {
    unit(0x1F600);
  }
  return encoded;
}

// Lines, columns and tags of UTF-16 and UTF-32 files are found as in UTF-8.
TEST(VqmReadingReportTest, StartTagsOfUtf16AndUtf32TextsAreCounted) {
  const std::string text = "<a><b/>\n<c x='>'/><d>";
  for (std::size_t width : {2, 4}) {
    for (bool big : {false, true}) {
      for (bool mark : {false, true}) {
        SCOPED_TRACE(std::to_string(width) + (big ? " big" : " little") + (mark ? " BOM" : ""));
        const std::string encoded = Encoded(text, width, big, mark);
        EXPECT_EQ(VqmReadingReport::CountElementsIn(encoded, 1, 1), 4u);
        EXPECT_EQ(VqmReadingReport::CountElementsIn(encoded, 1, 4), 3u);
        EXPECT_EQ(VqmReadingReport::CountElementsIn(encoded, 2, 1), 2u);
      }
    }
  }
}

TEST(VqmReadingReportTest, OnlyStartTagsFromThePositionOnAreCounted) {
  // Besides plain positions, the cases cover tags inside a comment, a processing instruction and a
  // CDATA section, which do not count, so that only a and e remain. End tags do not count either.
  // From column 2 the first tag of the non-ASCII case has already begun, so f alone is left, and a
  // line beyond the end gives 0.
  static const struct {
    const char* text;
    long line;
    long column;
    std::size_t count;
  } kCases[] = {
      {"<a><b/>\n<c x='>'/><d>", 1, 1, 4},
      {"<a><b/>\n<c x='>'/><d>", 1, 4, 3},
      {"<a><b/>\n<c x='>'/><d>", 2, 1, 2},
      {"<a>\n  <b/>\n</a>", 2, 3, 1},
      {"<a><!-- <b/> --><?pi <c/> ?><![CDATA[<d/>]]></a><e/>", 1, 1, 2},
      {"<\xc3\xa9/><f/>", 1, 2, 1},
      {"<a/>", 9, 1, 0},
  };
  const ZULTemporaryFolder folder;
  const std::string path = (folder / "report.xml").string();
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the counter opens the file.
    std::ofstream(path, std::ios::trunc) << c.text;
    EXPECT_EQ(VqmReadingReport::CountElementsFrom(path, c.line, c.column), c.count);
  }
  // A missing file and a folder in place of a file both count as no elements instead of failing.
  EXPECT_EQ(VqmReadingReport::CountElementsFrom("/nonexistent/file.xml", 1, 1), 0u);
  EXPECT_EQ(VqmReadingReport::CountElementsFrom("/", 1, 1), 0u);
}
}  // namespace
