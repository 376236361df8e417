/*
 * Runs the diff command in a child process through VqmTestProcess and checks its exit status,
 * standard output and standard error. Diff() puts the fixture arguments in front, which settle one
 * situation, so those tests look at the changes themselves, at render modes, at --against and at
 * wrong command lines. VqmDiffSituationsTest instead writes its own pair of definition files and
 * passes no situation, so that the command has to find the situations in the files. In the text
 * output the first two lines are the "---" and "+++" headers, which is why the expectations start
 * at the third line.
 */
#include "VqmDiffCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "VqmExitStatus.h"
#include "VqmTestProcess_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// "vqm diff" with args after the test device and catalogs, on the test definitions by default.
VqmTestProcess::Result Diff(const std::vector<std::string>& args,
                            const std::vector<std::string>& env = {}) {
  return VqmTestProcess::Run(VqmTestProcess::FixtureArgs("diff", args), env);
}

std::string DiffFile(const char* name) {
  return VqmTestProcess::Fixture(std::string("diff/") + name);
}

// The whole body is compared in order, so this also fixes the order of the groups: parameters come
// first, then presets. A thing that exists on one side only gives a single "defined" line, as
// Bloom and Reflections do, while a changed value gives a "-" line followed by a "+" line.
TEST(VqmDiffCommandTest, TwoFilesGiveOneLinePerSideOfEachDifferenceGroupedByParameterAndPreset) {
  const VqmTestProcess::Result run = Diff({DiffFile("old.xml"), DiffFile("new.xml")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_THAT(lines[0], HasSubstr("old.xml (static, GPU \"testdevice\", vendor \"\")"));
  EXPECT_EQ(lines[0].substr(0, 4), "--- ");
  EXPECT_EQ(lines[1].substr(0, 4), "+++ ");
  // The two header lines are cut off because they hold the paths of the fixtures. The size
  // assertion above keeps begin() + 2 within the vector.
  EXPECT_THAT(std::vector<std::string>(lines.begin() + 2, lines.end()),
              ElementsAreArray<std::string>({
                  "@@ parameter AAFactor @@",
                  "+ value 8 \"8\"",
                  "@@ parameter Samples @@",
                  "- range 4-64",
                  "+ range 4-128",
                  "- rule disable AAFactor=None",
                  "+ rule disable AAFactor=None;Reflections=false",
                  "@@ parameter Bloom @@",
                  "- defined Bool",
                  "@@ parameter Outline @@",
                  "- forced (base) true",
                  "+ forced (base) false",
                  "@@ parameter Reflections @@",
                  "+ defined Bool",
                  "@@ preset Low (2) @@",
                  "- Bloom false",
                  "+ Reflections false",
                  "@@ preset High (4) @@",
                  "- Bloom true",
                  "+ Reflections false",
                  "@@ preset Ultra (5) @@",
                  "+ defined \"\"=Ultra AAFactor=8 BasePreset=High Name=Ultra Outline=true "
                  "Reflections=false Samples=32",
              }));
}

TEST(VqmDiffCommandTest, TheSameDefinitionsGiveNothingAndStatusZero) {
  const VqmTestProcess::Result run =
      Diff({"--all-modes", DiffFile("old.xml"), DiffFile("old.xml")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
}

// The same folder on both sides gives status 0, yet the JSON still lists each mode compared, so an
// empty difference can be told from a mode that was not read. In the second run the other folder
// lacks a definition file that the render modes look for, and this is an input error rather than a
// difference.
TEST(VqmDiffCommandTest, FoldersAreComparedInEveryRenderModeWhoseFileTheyHold) {
  const std::string folder = VqmTestProcess::Fixture("graphic");
  const VqmTestProcess::Result run = Diff({"--json", "--all-modes", folder, folder});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json document = Json::parse(run.out);
  std::vector<std::string> modes;
  for (const Json& mode : document["modes"]) modes.push_back(mode["renderMode"]);
  EXPECT_THAT(modes, ElementsAre("static", "dynamic", "vr", "gi"));
  const VqmTestProcess::Result lone =
      Diff({"--all-modes", folder, VqmTestProcess::Fixture("diff")});
  EXPECT_EQ(lone.status, VqmExitStatus::kUnusable);
  EXPECT_THAT(lone.err, HasSubstr("not found on the graphic path"));
}

// A single file is compared in three render modes here, against four for the folder above, because
// "gi" is not among the modes that read this file.
TEST(VqmDiffCommandTest, JsonHoldsTheChangesOfEachRenderMode) {
  const VqmTestProcess::Result run =
      Diff({"--json", "--all-modes", DiffFile("old.xml"), DiffFile("new.xml")});
  ASSERT_EQ(run.status, 1) << run.err;
  const Json document = Json::parse(run.out);
  ASSERT_EQ(document["modes"].size(), 3u);
  EXPECT_EQ(document["modes"][2]["renderMode"], "vr");
  // Each mode counts 12 changes: 1 for AAFactor, 3 for Samples, 1 each for Bloom, Outline and
  // Reflections, 2 for preset Low, 2 for High and 1 for Ultra. The range of Samples counts once
  // although it prints two lines, but its changed rule counts twice, as one rule removed and
  // another added.
  EXPECT_EQ(document["differences"], 3 * 12);
  const Json& samples = document["modes"][0]["parameters"][1];
  EXPECT_EQ(samples["name"], "Samples");
  EXPECT_EQ(samples["changes"][0], Json::parse(R"({"aspect": "range", "old": "4-64",
                                                   "new": "4-128"})"));
  // The third preset entry is Ultra, which the old file does not define: a missing side is null in
  // JSON, where the text leaves out the "-" line.
  EXPECT_TRUE(document["modes"][0]["presets"][2]["changes"][0]["old"].is_null());
}

// Each side is read by a fresh process: the values that the library fixes at their first use
// (GPU overrides, harness flags) differ between the two sides.
TEST(VqmDiffCommandTest, AgainstComparesTwoSituationsOfTheGraphicPath) {
  // Each case changes one thing about the second situation. In the third, the --env after
  // --against replaces the whole list of the first situation instead of adding to it:
  // VQM_TEST_NO_SHADOWS is unset on the new side, so Shadows goes from disabled to not disabled.
  // In the last, both sides read the graphic path but in different render modes.
  static const struct {
    std::vector<std::string> args;
    std::vector<std::string> want;
  } kCases[] = {
      {{"--against", "--gpu-vendor-id", "0x8086"},
       {"@@ parameter AAFactor @@", "- value 4 \"4\"", "- value 8 \"8\""}},
      {{"--against", "--env", "VisQualityGPUName=NVIDIA T1000"}, {"@@ preset Ultra (5) @@"}},
      {{"--env", "VQM_TEST_NO_SHADOWS=1", "--against", "--env", "VQM_OTHER=1"},
       {"@@ parameter Shadows @@", "- disabled true (false)", "+ disabled false"}},
      {{"--against", "--mode", "dynamic"},
       {"@@ parameter LODQuality @@", "- disabled false", "+ disabled true"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args.back());
    const VqmTestProcess::Result run = Diff(c.args);
    EXPECT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 2 + c.want.size());
    // Only the first lines of the body are compared, since a situation may change more than the
    // case names. The assertion on the size must stay before this, or the end iterator could pass
    // the end of the output.
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 2, lines.begin() + 2 + c.want.size()),
                ElementsAreArray(c.want));
  }
}

// One path serves both sides, so a difference could come only from the options after --against,
// and these give the device that the fixture arguments stand for.
TEST(VqmDiffCommandTest, AgainstTheSameSituationOfAFileGivesNothing) {
  const VqmTestProcess::Result run =
      Diff({DiffFile("new.xml"), "--against", "--gpu-name", "Test Device"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
}

// The options after --against belong to the second situation, but --json concerns the output as a
// whole and has to work from there too. The mode entry carries the render mode of the second side
// when the two sides differ.
TEST(VqmDiffCommandTest, JsonAfterAgainstStillAsksForJson) {
  const VqmTestProcess::Result run = Diff({"--against", "--mode", "dynamic", "--json"});
  ASSERT_EQ(run.status, 1) << run.err;
  // With exceptions turned off the parser returns a discarded value for text output, so the next
  // assertion can print what was written instead of the test ending in an exception.
  const Json document = Json::parse(run.out, nullptr, false);
  ASSERT_FALSE(document.is_discarded()) << run.out;
  EXPECT_EQ(document["modes"][0]["renderMode"], "dynamic");
}

// Two versions of a file whose changes show only in some situations: inside a vendor's section,
// inside a section of a variable that only the new side names, and in application overrides.
class VqmDiffSituationsTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folder. The
  // two files share one name and therefore need a folder each. Each stream is a temporary that
  // closes at the end of its statement, so the files are complete before a child process reads
  // them.
  VqmDiffSituationsTest() : _folder(::testing::TempDir() + "vqm-diff-" + std::to_string(getpid())) {
    std::filesystem::create_directories(_folder + "/old");
    std::filesystem::create_directories(_folder + "/new");
    // Both files start with the same parameters and preset, so nothing differs in the base
    // definitions: each change has to come from a section or an override.
    const std::string head = R"(<Definitions>
  <Param Name="SSAO" Type="Bool"/>
  <Param Name="Samples" Type="Int" Range="4-64"/>
  <PresetDef Name="Low" SSAO="false" Samples="8"/>
)";
    // For intel the range narrows from 4-64 to 4-32 here and to 4-16 in the new file. A reading
    // for another vendor sees 4-64 on both sides and shows no change.
    std::ofstream(Old()) << head << R"(  <GPUGroup GPUVendors="intel">
    <ModifyParamRange Name="Samples" Range="4-32"/>
  </GPUGroup>
  <AppOverride Name="Review">
    <ForceParamValue Name="SSAO" Value="false"/>
  </AppOverride>
</Definitions>
)";
    // The VQM_SAFE section and the Kiosk override exist only in this file, so the situations and
    // applications to compare must be gathered from both files, not from the old one alone.
    std::ofstream(New()) << head << R"(  <GPUGroup GPUVendors="intel">
    <ModifyParamRange Name="Samples" Range="4-16"/>
  </GPUGroup>
  <GPUGroup EnvVar="VQM_SAFE">
    <DisableParam Name="SSAO"/>
  </GPUGroup>
  <AppOverride Name="Review">
    <ForceParamValue Name="SSAO" Value="true"/>
  </AppOverride>
  <AppOverride Name="Kiosk">
    <PresetDef Name="Low" BasePreset="Low" SSAO="true"/>
  </AppOverride>
</Definitions>
)";
  }
  ~VqmDiffSituationsTest() override { std::filesystem::remove_all(_folder); }

  std::string Old() const { return _folder + "/old/VisQualityPresetDefinition.xml"; }
  std::string New() const { return _folder + "/new/VisQualityPresetDefinition.xml"; }
  // "vqm diff" without any option that chooses a situation.
  static VqmTestProcess::Result Run(const std::vector<std::string>& args) {
    // The arguments are built by hand because those of Diff() name a device, which would restrict
    // the comparison to one situation. The catalogs are still needed and do not choose any.
    std::vector<std::string> all = {"diff", "--catalog-path", VqmTestProcess::Fixture("catalogs")};
    all.insert(all.end(), args.begin(), args.end());
    return VqmTestProcess::Run(all);
  }

 private:
  std::string _folder;
};

// A change that all three situations show is printed once and without a label, as the forced value
// under Review is. One that a single situation shows gets that label after its heading, so SSAO
// has two headings: one for the override and one for VQM_SAFE.
TEST_F(VqmDiffSituationsTest, EveryChangeIsFoundOnceWithTheSituationsThatShowIt) {
  const VqmTestProcess::Result run = Run({Old(), New()});
  EXPECT_EQ(run.status, 1) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 2u);
  // The baseline comes first, then one situation for each vendor or variable that the files name.
  // A section that only names a variable is tried with the value 1.
  EXPECT_THAT(lines[0], HasSubstr("situations: baseline; GPUVendors intel; EnvVar VQM_SAFE=1"));
  EXPECT_THAT(std::vector<std::string>(lines.begin() + 2, lines.end()),
              ElementsAreArray<std::string>({
                  "@@ parameter SSAO, application Review @@",
                  "- forced under Review false",
                  "+ forced under Review true",
                  "@@ parameter Samples @@ [GPUVendors intel only]",
                  "- range 4-32",
                  "+ range 4-16",
                  "@@ parameter SSAO @@ [EnvVar VQM_SAFE=1 only]",
                  "- disabled false",
                  "+ disabled true (false)",
                  "@@ preset Low (2), application Kiosk @@",
                  "- from the base presets",
                  "+ from Kiosk",
                  "- SSAO false",
                  "+ SSAO true",
                  "+ BasePreset Low",
              }));
}

TEST_F(VqmDiffSituationsTest, JsonNamesTheSituationsReadAndThoseOfEachChange) {
  const VqmTestProcess::Result run = Run({"--json", Old(), New()});
  ASSERT_EQ(run.status, 1) << run.err;
  const Json document = Json::parse(run.out);
  const Json& mode = document["modes"][0];
  EXPECT_EQ(mode["situations"],
            Json::parse(R"(["baseline", "GPUVendors intel", "EnvVar VQM_SAFE=1"])"));
  EXPECT_EQ(mode["parameters"][0]["application"], "Review");
  // The absence of the key means that each situation read shows the change, so a reader of the
  // JSON must not take it for an unknown.
  EXPECT_FALSE(mode["parameters"][0]["changes"][0].contains("situations"));
  EXPECT_EQ(mode["parameters"][1]["changes"][0],
            Json::parse(R"({"aspect": "range", "old": "4-32", "new": "4-16",
                            "situations": ["GPUVendors intel"]})"));
  // The six are the forced SSAO under Review, the range of Samples, the disabled SSAO, and three
  // for preset Low under Kiosk: its origin, its SSAO value and its BasePreset.
  EXPECT_EQ(document["differences"], 6);
}

TEST_F(VqmDiffSituationsTest, AFileReadOnlyInPartIsWarnedOnceAndItsControlBytesAreShownEscaped) {
  // A name with a line feed would otherwise write a line of its own, and the reading stops at
  // the malformed element: every situation reads it, the warning comes once.
  const std::string hostile = Old() + ".hostile.xml";
  std::ofstream(hostile) << R"(<Definitions>
  <Param Name="SSAO" Type="Bool"/>
  <Param Name="Evil&#10;+ defined Bool&#x7f;" Type="Bool"/>
  <Bad attribute=1/>
  <Param Name="Samples" Type="Int" Range="4-64"/>
</Definitions>
)";
  const VqmTestProcess::Result run = Run({Old(), hostile});
  EXPECT_EQ(run.status, 1) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  EXPECT_THAT(lines, Contains("@@ parameter Evil\\x0A+ defined Bool\\x7F @@"));
  // Samples follows the malformed element and is never reached on the new side, so it is reported
  // as removed. The warning is what tells this from a real removal.
  EXPECT_THAT(lines, Contains("- defined Int 4-64"));
  const std::vector<std::string> errors = Lines(run.err);
  ASSERT_EQ(errors.size(), 1u) << run.err;
  EXPECT_THAT(errors[0], StartsWith(hostile + ":4:"));
  EXPECT_THAT(errors[0], HasSubstr("warning: the reading stopped here ("));
}

// With a situation chosen, the headings carry neither a situation nor an application: the override
// of the chosen application is part of the effective definitions. The second case names an
// application that neither file overrides, so the changes under Review and Kiosk disappear and
// only the one under VQM_SAFE is left.
TEST_F(VqmDiffSituationsTest, OptionsThatChooseASituationReadThatOne) {
  static const struct {
    std::vector<std::string> options;
    std::vector<std::string> want;
  } kCases[] = {
      {{"--gpu-vendor-id", "0x8086", "--app", "Review"},
       {"@@ parameter SSAO @@", "- forced under Review false", "+ forced under Review true",
        "@@ parameter Samples @@", "- range 4-32", "+ range 4-16"}},
      {{"--env", "VQM_SAFE=1", "--app", "Other"},
       {"@@ parameter SSAO @@", "- disabled false", "+ disabled true (false)"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.options.front());
    std::vector<std::string> args = c.options;
    args.insert(args.end(), {Old(), New()});
    const VqmTestProcess::Result run = Run(args);
    EXPECT_EQ(run.status, 1) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 2, lines.end()), ElementsAreArray(c.want));
  }
}

// These cases must not end with status 1, which a script would read as "there are differences".
// Empty standard output matters for the same reason.
TEST(VqmDiffCommandTest, MistakesGiveTheUsageStatusAndOneMessage) {
  static const struct {
    std::vector<std::string> args;
    const char* message;
  } kCases[] = {
      {{DiffFile("old.xml")}, "give OLD and NEW"},
      {{DiffFile("old.xml"), DiffFile("missing.xml")}, "missing.xml: No such file or directory"},
      {{"--against", "--mode", "film"}, "unknown render mode \"film\""},
      {{"--against", "--no-such-option"}, "--against"},
      {{DiffFile("old.xml"), DiffFile("new.xml"), "--against"}, "at most one"},
      {{DiffFile("old.xml"), DiffFile("new.xml"), "--settings", DiffFile("missing.json")},
       "missing.json"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    const VqmTestProcess::Result run = Diff(c.args);
    EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr(c.message));
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
  }
}

// The option is known to the other commands only so far as to be refused with a message that names
// the command it belongs to.
TEST(VqmDiffCommandTest, OnlyDiffTakesAgainst) {
  const VqmTestProcess::Result run =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("show", {"--against", "--mode", "vr"}));
  EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
  EXPECT_THAT(run.err, HasSubstr("--against is an option of \"vqm diff\" only"));
}
}  // namespace
