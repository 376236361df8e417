/*
 * Runs the explain command through VqmTestProcess on fixtures and on small files written to the
 * temporary directory, then checks status, output and error text. Table output is compared by
 * whole rows or parts of them, JSON output by its keys. The cases cover the order and indent of
 * the elements, the effect of environment and render mode, findings shown in place of applied, the
 * choice of the mode, and files that break off or cannot be read.
 */
#include "VqmExplainCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "VqmExitStatus.h"
#include "VqmTestProcess_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

std::string Sections() { return VqmTestProcess::Fixture("reading/sections.xml"); }

TEST(VqmExplainCommandTest, EveryElementInDocumentOrderWithItsLineAndReason) {
  VqmTestProcess::Result run =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("explain", {Sections()}));
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(
      Lines(run.out),
      ElementsAre(
          Sections() + " read by the static tools, device \"testdevice\", no vendor word",
          "LINE  ELEMENT                          OUTCOME",
          "3     Definitions                      document element",
          "4       ParamGroup Name=\"Detail\"       applied",
          "5         Param Name=\"Level\"           applied",
          "7       GPUGroup GPUs=\"testdevice\"     applied",
          "8         DisableParam Name=\"Level\"    applied",
          "10      GPUGroup GPUVendors=\"nvidia\"   skipped: \"GPUVendors\" \"nvidia\" does not "
          "list \"\"",
          "11        ParamGroup Name=\"Inner\"      skipped: inside the GPUGroup skipped at line "
          "10",
          "12          Param Name=\"Fast\"          skipped: inside the GPUGroup skipped at line "
          "10",
          "15      AppOverride Name=\"Review\"      skipped: \"EnvVar\" \"VQM_REVIEW\" does not "
          "hold",
          "16        PresetDef Name=\"Low\"         skipped: inside the AppOverride skipped at "
          "line "
          "15",
          "18      HideParam Name=\"Level\"         skipped: \"RenderMode\" \"VR\" is for another "
          "render mode than Static",
          "19      ModifyParamRange Name=\"Level\"  warning: \"Range\" \"0-20-40\" is not two "
          "bounds \"min-max\"; the bounds are 0 and 0 [range-syntax]"));
}

TEST(VqmExplainCommandTest, TheEnvironmentAndRenderModeOfTheToolsDecide) {
  VqmTestProcess::Result run = VqmTestProcess::Run(VqmTestProcess::FixtureArgs(
      "explain", {"--json", "--mode", "vr", "--env", "VQM_REVIEW=1", Sections()}));
  EXPECT_EQ(run.status, 0) << run.err;
  const Json document = Json::parse(run.out);
  EXPECT_EQ(document["renderMode"], "vr");
  EXPECT_EQ(document["gpu"], Json({{"name", "testdevice"}, {"vendor", ""}}));
  std::vector<std::string> outcomes;
  for (const Json& element : document["elements"]) {
    if (element["line"].get<int>() >= 15) {
      outcomes.push_back(std::to_string(element["line"].get<int>()) + " " +
                         element["outcome"].get<std::string>() + " " +
                         element["reason"].get<std::string>());
    }
  }
  EXPECT_THAT(outcomes, ElementsAre("15 applied none", "16 applied none", "18 applied none",
                                    "19 applied none", "19 warning rangePieces"));
  const Json& skipped = document["elements"][5];
  EXPECT_EQ(skipped["line"], 10);
  EXPECT_EQ(skipped["reason"], "gpuList");
  EXPECT_EQ(skipped["attribute"], "GPUVendors");
  EXPECT_EQ(skipped["text"], "nvidia");
  EXPECT_FALSE(skipped.contains("detail")) << "an empty vendor word is left out";
  const Json& inside = document["elements"][6];
  EXPECT_EQ(inside["line"], 11);
  EXPECT_EQ(inside["sectionLine"], 10);
}

// An element that the reader applies but that does not take effect as written is worded by
// lint's finding on it, not as "applied".
TEST(VqmExplainCommandTest, AnElementIsWordedByWhatLintFindsOfIt) {
  // The process id keeps test processes that run at the same time from writing to one file.
  const std::string path = ::testing::TempDir() + "vqm-explain-" + std::to_string(getpid()) +
                           "-VisQualityPresetDefinition.xml";
  static const struct {
    const char* element;  // on line 3, after a Param "Level"
    const char* outcome;  // the OUTCOME of line 3
  } kCases[] = {
      {"<DisablePreset Name=\"Ultra\"/><PresetDef Name=\"Ultra\"/>",
       "warning: \"Name\" \"Ultra\" is not a base preset defined at this point (or one the tools "
       "keep); nothing is removed [disable-preset]"},
      {"<ForceParamValue Name=\"Levl\" Value=\"2\"/>",
       "warning: \"Name\" \"Levl\" names no parameter that the reading declares; the forced "
       "value is kept for a name that nothing reads (did you mean \"Level\"?) [undeclared-name]"},
      {"<PresetDef Name=\"Low\" Level=\"8px\"/>", "[preset-value]"},
      {"<DisableParamIf Key=\"Level\" Condition=\"Level = 2\"/>",
       "warning: \"Condition\" \"Level = 2\" reads as \"Level \" = \" 2\": the blanks stay part of "
       "the name and the value compared (did you mean \"Level=2\"?) [condition-syntax]"},
      {"<DisableParamIf Key=\"Level\" Condition=\"Level=2\"/>", "applied"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.element);
    {
      // The inner scope closes the stream, so the text is written out before the command reads the
      // file.
      std::ofstream file(path);
      file << "<D>\n<Param Name=\"Level\" Type=\"Int\" Range=\"0-4\"/>\n"
           << c.element << "\n</D>\n";
    }
    const VqmTestProcess::Result run =
        VqmTestProcess::Run(VqmTestProcess::FixtureArgs("explain", {path}));
    EXPECT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    const auto row = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.compare(0, 2, "3 ") == 0; });
    ASSERT_NE(row, lines.end()) << run.out;
    // EndsWith leaves the label free and lets a case name just the rule. The last case, Level=2
    // without blanks, has no finding and keeps applied.
    EXPECT_THAT(*row, ::testing::EndsWith(c.outcome));
  }
  // As JSON, the element keeps what the reader did and carries lint's findings.
  {
    std::ofstream file(path);
    file << "<D>\n<DisablePreset Name=\"Ultra\"/>\n</D>\n";
  }
  const VqmTestProcess::Result run =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("explain", {"--json", path}));
  // Entry 0 is the document element D, entry 1 the DisablePreset. Its outcome stays applied here,
  // where the table would show the finding instead.
  const Json element = Json::parse(run.out)["elements"][1];
  EXPECT_EQ(element["outcome"], "applied");
  EXPECT_EQ(element["findings"][0]["rule"], "disable-preset");
  // Each finding has the keys documented, "" for a finding without a hint as in lint's JSON.
  for (const char* key : {"rule", "severity", "message", "hint"}) {
    // value gives null for a missing key, so the check fails with the key's name instead of
    // indexing what is not there.
    EXPECT_TRUE(element["findings"][0].value(key, Json()).is_string()) << key;
  }
  std::remove(path.c_str());
}

TEST(VqmExplainCommandTest, TheFindingsOfOneElementComeEachOnceInTheReadingsOrder) {
  const std::string path = ::testing::TempDir() + "vqm-explain-many-" + std::to_string(getpid()) +
                           "-VisQualityPresetDefinition.xml";
  std::ofstream(path)
      << "<D>\n<Param Name=\"Level\" Type=\"Int\" Range=\"0-4\"/>\n"
      << "<PresetDef Name=\"Low\" Zeta=\"1\" Alpha=\"2\" Level=\"8px\" Mid=\"3\"/>\n</D>\n";
  const VqmTestProcess::Result run =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("explain", {path}));
  // Removed before the ASSERT, which on failure leaves the test and would leave the file behind.
  std::remove(path.c_str());
  ASSERT_EQ(run.status, 0) << run.err;
  std::vector<std::string> said;
  for (const std::string& line : Lines(run.out)) {
    if (line.compare(0, 2, "3 ") != 0) continue;
    const std::size_t quote = line.find("warning: \"");
    ASSERT_NE(quote, std::string::npos) << line;
    // The searched text is 10 characters long with its quotation mark, so the name begins at quote
    // + 10 and ends before the next quotation mark.
    said.push_back(line.substr(quote + 10, line.find('"', quote + 10) - quote - 10));
  }
  EXPECT_THAT(said, ElementsAre("Level", "Zeta", "Alpha", "Mid"));
}

// The first two cases give no FILE and take the mode's own file; the last two read one file, once
// by the mode of its name and once by the mode asked for.
TEST(VqmExplainCommandTest, TheFileIsReadByTheRenderModeOfItsName) {
  static const struct {
    std::vector<std::string> args;
    const char* heading;
  } kCases[] = {
      {{}, "/graphic/VisQualityPresetDefinition.xml read by the static tools"},
      {{"--mode", "gi"}, "/graphic/VisQualityGIPresetDefinition.xml read by the gi tools"},
      {{VqmTestProcess::Fixture("lint/gi/VisQualityGIPresetDefinition.xml")},
       "VisQualityGIPresetDefinition.xml read by the gi tools"},
      {{"--mode", "dynamic", VqmTestProcess::Fixture("lint/gi/VisQualityGIPresetDefinition.xml")},
       "VisQualityGIPresetDefinition.xml read by the dynamic tools"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.heading);
    VqmTestProcess::Result run =
        VqmTestProcess::Run(VqmTestProcess::FixtureArgs("explain", c.args));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr(c.heading));
  }
}

TEST(VqmExplainCommandTest, AnXMLErrorEndsTheList) {
  VqmTestProcess::Result run = VqmTestProcess::Run(
      VqmTestProcess::FixtureArgs("explain", {VqmTestProcess::Fixture("lint/reports.xml")}));
  EXPECT_EQ(run.status, 0) << "explain shows what the reading did, whatever the file holds";
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_THAT(lines.back(), StartsWith("20 "));
  EXPECT_THAT(lines.back(), HasSubstr("error: not well-formed XML: unclosed token"));
}

// Run returns before it fills out. The message is one line in which Run has put its own prefix and
// the file name before the system's reason.
TEST(VqmExplainCommandTest, AnUnreadableFileGivesOneMessageAndNoOutput) {
  VqmTestProcess::Result run =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("explain", {"/nonexistent/file.xml"}));
  EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "vqm: explain: cannot read /nonexistent/file.xml: No such file or directory\n");
}

}  // namespace
