/*
 * Runs the "lint" subcommand through VqmTestProcess and compares exit status, output and error
 * text with the expected wording. Reports arrive on the output, one per line as file, line,
 * column, severity and text, while the error stream carries the summary of counts. The status
 * follows the worst finding: 2 for an error, 1 for warnings under --strict, otherwise 0. Several
 * tests share the fixtures reports.xml and warnings.xml, so moving or adding a line there changes
 * expectations in more than one test.
 */
#include "VqmLintCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "VqmTestProcess_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string Lint(const std::string& name) { return VqmTestProcess::Fixture("lint/" + name); }

// The examples are read from the source tree itself, so VQM_SOURCE_DIR has to be defined when this
// test is built.
std::string Examples(const std::string& name) {
  return std::string(VQM_SOURCE_DIR) + "/examples/" + name;
}

TEST(VqmLintCommandTest, EachReportIsFoundAtItsLine) {
  const std::string file = Lint("reports.xml");
  VqmTestProcess::Result run = VqmTestProcess::Run(VqmTestProcess::FixtureArgs("lint", {file}));
  EXPECT_EQ(run.status, 2);
  // The counts tally with the list below: the three warnings at 4:3, 5:5 and 5:5, and ten errors
  // from 6:5 to 20:3.
  EXPECT_EQ(run.err, "vqm: lint: 10 errors, 3 warnings\n");
  const std::string at = file + ":";
  // ElementsAre fixes both order and number, so a further report in the fixture needs an entry
  // here, new counts above, and new totals in the exit status and JSON tests, which read the same
  // file.
  EXPECT_THAT(
      Lines(run.out),
      ElementsAre(
          at + "4:3: warning: ParamGroup Name=\"Detail\": \"Expand\" \"yes\" is neither \"true\" "
               "nor \"false\"; it reads as false",
          at + "5:5: warning: Param Name=\"Level\": \"Range\" \"0-10-20\" is not two bounds "
               "\"min-max\"; the bounds are 0 and 0",
          at + "5:5: warning: Param Name=\"Level\": \"SoftRange\" \"-2-8\" has a negative bound; "
               "the bounds are 0 and 0",
          at + "6:5: error: Param Name=\"Quality\": \"Type\" \"Integer\" names no parameter type; "
               "the Param is left alone",
          at + "7:5: error: Param: the required attribute \"Name\" is missing; the Param is left "
               "alone",
          at + "9:3: error: unknown element \"paramGroup\" (did you mean \"ParamGroup\"?); it is "
               "ignored, its content is read",
          at + "10:3: error: unknown element \"Wrapper\"; it is ignored, its content is read",
          at + "11:3: error: HideParam Name=\"Later\": \"Name\" \"Later\" names no parameter "
               "defined at this point (no \"Param\" before it); the HideParam is left alone",
          at + "12:3: error: PresetDef Name=\"Medium\": \"BasePreset\" \"Highest\" names no "
               "preset; the PresetDef is left alone",
          at + "13:3: error: PresetDef Name=\"Low\": \"BasePreset\" \"High\" is not defined at "
               "this point; the PresetDef is left alone",
          at + "14:3: error: PresetDef Name=\"Lowest\": \"Name\" \"Lowest\" names no preset; the "
               "PresetDef acts on identifier 0",
          at + "15:3: error: DisableParam Name=\"Absent\": \"Name\" \"Absent\" names no parameter "
               "defined at this point (no \"Param\" before it); the DisableParam is left alone "
               "[vr only]",
          at + "20:3: error: not well-formed XML: unclosed token; the reading stops here"));
}

TEST(VqmLintCommandTest, TheBundledExamplesLintCleanOnTheDevicesTheyName) {
  // Each case is a set of options that goes before the two example files.
  static const struct {
    const char* label;
    std::vector<std::string> device;
  } kCases[] = {
      {"no known vendor", {}},
      {"intel", {"--gpu-vendor-id", "0x8086"}},
      {"nvidia", {"--gpu-vendor-id", "0x10DE", "--feature", "DLSS"}},
      {"amd", {"--gpu-vendor-id", "0x1002", "--manager-version", "3"}},
      {"safe mode", {"--env", "VisQualitySafeMode=1", "--algo", "RayTracing"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    std::vector<std::string> args = c.device;
    args.push_back(Examples("VisQualityPresetDefinition.xml"));
    args.push_back(Examples("VisQualityGIPresetDefinition.xml"));
    VqmTestProcess::Result run = VqmTestProcess::Run(VqmTestProcess::FixtureArgs("lint", args));
    // The status alone would not do: warnings without --strict also end with 0, and they show up
    // in the output only.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
  }
}

TEST(VqmLintCommandTest, ExitStatusFollowsTheWorstReport) {
  static const struct {
    std::vector<std::string> args;
    int status;
    const char* summary;  // on stderr
  } kCases[] = {
      {{Examples("VisQualityPresetDefinition.xml")}, 0, ""},
      {{"--strict", Examples("VisQualityPresetDefinition.xml")}, 0, ""},
      {{Lint("warnings.xml")}, 0, ""},
      {{"--strict", Lint("warnings.xml")}, 1, "vqm: lint: 0 errors, 2 warnings\n"},
      {{Lint("warnings.xml"), Lint("reports.xml")}, 2, "vqm: lint: 10 errors, 5 warnings\n"},
      {{"/nonexistent/definitions.xml"}, 2, "vqm: lint: 1 error, 0 warnings\n"},
  };
  for (const auto& c : kCases) {
    // The status in the label tells apart the two cases that end in warnings.xml, 0 without
    // --strict and 1 with it.
    SCOPED_TRACE(c.args.back() + " " + std::to_string(c.status));
    VqmTestProcess::Result run = VqmTestProcess::Run(VqmTestProcess::FixtureArgs("lint", c.args));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.summary);
  }
}

TEST(VqmLintCommandTest, WarningsArePrintedAlsoWhenTheyDoNotFail) {
  VqmTestProcess::Result run =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("lint", {Lint("warnings.xml")}));
  EXPECT_EQ(run.status, 0);
  // Both reports belong to one element and share the position 4:3. HasSubstr leaves the directory
  // before the file name out of the comparison.
  EXPECT_THAT(Lines(run.out),
              ElementsAre(HasSubstr("warnings.xml:4:3: warning: Param Name=\"Level\": \"Range\""),
                          HasSubstr("warnings.xml:4:3: warning: Param Name=\"Level\": "
                                    "\"MergeWithPresets\" \"1\"")));
}

TEST(VqmLintCommandTest, FilesAreReportedInTheOrderGivenAndAnUnreadableOneNamesWhy) {
  VqmTestProcess::Result run = VqmTestProcess::Run(
      VqmTestProcess::FixtureArgs("lint", {"/nonexistent/definitions.xml", Lint("warnings.xml")}));
  EXPECT_EQ(run.status, 2);
  const std::vector<std::string> lines = Lines(run.out);
  // One line for the unreadable file and two for warnings.xml. The assertion stops the test before
  // the indexing below could run past the end.
  ASSERT_EQ(lines.size(), 3u);
  // The failure to open a file does not end the run, since the reports of the second file still
  // follow. The reason at the end of the line is the system's own wording.
  EXPECT_EQ(lines[0],
            "/nonexistent/definitions.xml: error: cannot be read: No such file or directory");
  EXPECT_THAT(lines[1], HasSubstr("warnings.xml:4:3: warning:"));
}

TEST(VqmLintCommandTest, TheGlobalIlluminationFileIsReadByItsRenderModeOnly) {
  // Read by "static", "dynamic" and "vr", the "Static" restriction would leave the HideParam
  // alone in one of them; read by "gi" alone, the report has no render-mode note.
  VqmTestProcess::Result run = VqmTestProcess::Run(
      VqmTestProcess::FixtureArgs("lint", {Lint("gi/VisQualityGIPresetDefinition.xml")}));
  EXPECT_EQ(run.status, 2);
  // One matcher admits exactly one output line, so a report about the HideParam would fail the
  // test as well.
  EXPECT_THAT(Lines(run.out), ElementsAre(HasSubstr(
                                  ":4:3: error: DisableParam Name=\"Absent\": \"Name\" \"Absent\" "
                                  "names no parameter defined at this point (no \"Param\" "
                                  "before it); the DisableParam is left alone")));
}

TEST(VqmLintCommandTest, JsonListsTheReportsWithTheirRenderModes) {
  VqmTestProcess::Result run =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("lint", {"--json", Lint("reports.xml")}));
  EXPECT_EQ(run.status, 2);
  // Parse throws on anything before or after the document, so this also shows that the output
  // holds nothing but JSON.
  const Json document = Json::parse(run.out);
  EXPECT_EQ(document["errors"], 10);
  EXPECT_EQ(document["warnings"], 3);
  // 10 errors and 3 warnings. It has to hold before elements 0 and 11 are read.
  ASSERT_EQ(document["reports"].size(), 13u);
  const Json& first = document["reports"][0];
  EXPECT_EQ(first["line"], 4);
  EXPECT_EQ(first["column"], 3);
  EXPECT_EQ(first["severity"], "warning");
  EXPECT_EQ(first["renderModes"], Json::array({"static", "dynamic", "vr"}));
  // Index 11 is the twelfth report, the DisableParam at 15:3, which the text form marks with "[vr
  // only]". The first report applies to all three modes and has no such mark in the text.
  EXPECT_EQ(document["reports"][11]["renderModes"], Json::array({"vr"}));
}

TEST(VqmLintCommandTest, WithoutFilesItIsAUsageError) {
  // The bare subcommand is passed, without FixtureArgs, so that no file can reach it.
  VqmTestProcess::Result run = VqmTestProcess::Run({"lint"});
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.out, IsEmpty());
  EXPECT_THAT(run.err, HasSubstr("files is required"));
}

}  // namespace
