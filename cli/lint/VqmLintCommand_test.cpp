/*
 * Runs the built vqm executable as a user would and checks its exit status, standard output and
 * stderr. Small documents are fed through standard input by LintText; NearMisses, RulesOf and
 * SarifOf parse what comes back into short strings or JSON that tables of cases can compare.
 * Fixture files serve where the path or the whole report matters, LintOnTerminal gives lint a
 * pseudo-terminal for the colour cases, and VqmLintFolderTest makes a temporary folder for
 * configurations and folders of definitions. Positions count lines and columns from 1, so a
 * changed text or fixture needs its expected positions changed with it.
 */
#include "VqmLintCommand.h"

#include <pty.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "VqmExitStatus.h"
#include "VqmLintRules.h"
#include "VqmLintSituation.h"
#include "VqmTestProcess_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string Lint(const std::string& name) { return VqmTestProcess::Fixture("lint/" + name); }

std::string Examples(const std::string& name) {
  return std::string(VQM_SOURCE_DIR) + "/examples/" + name;
}

// Pins the whole gnu report of one fixture. ElementsAre demands these thirteen lines, in this
// order and no others: three warnings and ten errors, as the summary on stderr counts them. A
// position points at the attribute in question, or at the element where an attribute is missing,
// as at 7:5. The JSON test below counts on the same fixture.
TEST(VqmLintCommandTest, EachReportIsFoundAtItsLine) {
  const std::string file = Lint("reports.xml");
  VqmTestProcess::Result run = VqmTestProcess::Run(VqmTestProcess::FixtureArgs("lint", {file}));
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "vqm: lint: 10 errors, 3 warnings in 3 situations\n");
  const std::string at = file + ":";
  EXPECT_THAT(
      Lines(run.out),
      ElementsAre(
          at + "4:29: warning: ParamGroup Name=\"Detail\": \"Expand\" \"yes\" is neither \"true\" "
               "nor \"false\"; it reads as false [boolean]",
          at + "5:36: warning: Param Name=\"Level\": \"Range\" \"0-10-20\" is not two bounds "
               "\"min-max\"; the bounds are 0 and 0 [range-syntax]",
          at + "5:52: warning: Param Name=\"Level\": \"SoftRange\" \"-2-8\" has a negative bound; "
               "the bounds are 0 and 0 [range-syntax]",
          at + "6:27: error: Param Name=\"Quality\": \"Type\" \"Integer\" names no parameter type; "
               "the Param is left alone [unknown-type]",
          at + "7:5: error: Param: the required attribute \"Name\" is missing; the Param is left "
               "alone [missing-attribute]",
          at + "9:3: error: unknown element \"paramGroup\"; it is ignored, its content is read "
               "(did you mean \"ParamGroup\"?) [unknown-element]",
          at + "10:3: error: unknown element \"Wrapper\"; it is ignored, its content is read "
               "[unknown-element]",
          at + "11:14: error: HideParam Name=\"Later\": \"Name\" \"Later\" names no parameter "
               "defined at this point (no \"Param\" before it); the HideParam is left alone "
               "[undefined-param]",
          at + "12:28: error: PresetDef Name=\"Medium\": \"BasePreset\" \"Highest\" names no "
               "preset; the PresetDef is left alone [unknown-preset]",
          at + "13:25: error: PresetDef Name=\"Low\": \"BasePreset\" \"High\" is not defined at "
               "this point; the PresetDef is left alone [base-preset]",
          at + "14:14: error: PresetDef Name=\"Lowest\": \"Name\" \"Lowest\" names no preset; the "
               "PresetDef acts on identifier 0 [unknown-preset]",
          at + "15:17: error: DisableParam Name=\"Absent\": \"Name\" \"Absent\" names no parameter "
               "defined at this point (no \"Param\" before it); the DisableParam is left alone "
               "[vr only] [undefined-param]",
          at + "20:3: error: not well-formed XML (unclosed token): the tag <Param opened at "
               "20:3 never ends (no \">\" follows); the reading stops here [mismatched-tag]"));
}

// --strict makes a single warning fail, so status 0 with both streams empty shows that there is no
// finding at all. The first row gives no situation option and has the files read in each situation
// they distinguish; the others narrow lint to the one device described by their options.
TEST(VqmLintCommandTest, TheBundledExamplesLintCleanInEverySituation) {
  static const struct {
    const char* label;
    std::vector<std::string> device;
  } kCases[] = {
      {"every situation of the files", {}},
      {"no known vendor", {"--gpu-vendor-id", "0"}},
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
    args.insert(args.begin(), {"lint", "--strict"});
    VqmTestProcess::Result run = VqmTestProcess::Run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
  }
}

// The rows cover the three statuses and the way counts add up over files: 2 warnings in 3
// situations, and 10 errors with 3 warnings in 3 more, give 10 errors and 5 warnings in 6. The
// unreadable file is itself one error, in 0 situations because no reading took place.
TEST(VqmLintCommandTest, ExitStatusFollowsTheWorstReport) {
  static const struct {
    std::vector<std::string> args;
    int status;
    // Empty for status 0, where lint writes no summary even if it found warnings.
    const char* summary;  // on stderr
  } kCases[] = {
      {{Examples("VisQualityPresetDefinition.xml")}, 0, ""},
      {{"--strict", Examples("VisQualityPresetDefinition.xml")}, 0, ""},
      {{Lint("warnings.xml")}, 0, ""},
      {{"--strict", Lint("warnings.xml")}, 1, "vqm: lint: 0 errors, 2 warnings in 3 situations\n"},
      {{Lint("warnings.xml"), Lint("reports.xml")},
       2,
       "vqm: lint: 10 errors, 5 warnings in 6 situations\n"},
      {{"/nonexistent/definitions.xml"}, 2, "vqm: lint: 1 error, 0 warnings in 0 situations\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.args.back() + " " + std::to_string(c.status));
    VqmTestProcess::Result run = VqmTestProcess::Run(VqmTestProcess::FixtureArgs("lint", c.args));
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.summary);
  }
}

// Without --strict the status stays 0, and the report takes the other path through Run: it is
// returned for the tool to print and not written by lint itself. Both warnings must still arrive,
// and two findings on one line are listed from left to right.
TEST(VqmLintCommandTest, WarningsArePrintedAlsoWhenTheyDoNotFail) {
  VqmTestProcess::Result run =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("lint", {Lint("warnings.xml")}));
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(Lines(run.out),
              ElementsAre(HasSubstr("warnings.xml:4:40: warning: Param Name=\"Level\": \"Range\""),
                          HasSubstr("warnings.xml:4:50: warning: Param Name=\"Level\": "
                                    "\"MergeWithPresets\" \"1\"")));
}

// A file that cannot be read becomes a finding of its own and does not stop the run: its one line
// is followed by the two warnings of the next file, three lines in all. The indexing below depends
// on that count, hence the ASSERT.
TEST(VqmLintCommandTest, FilesAreReportedInTheOrderGivenAndAnUnreadableOneNamesWhy) {
  VqmTestProcess::Result run = VqmTestProcess::Run(
      VqmTestProcess::FixtureArgs("lint", {"/nonexistent/definitions.xml", Lint("warnings.xml")}));
  EXPECT_EQ(run.status, 2);
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u);
  // No position is given, since there was no text to point into, but the system's reason is.
  EXPECT_EQ(lines[0],
            "/nonexistent/definitions.xml: error: cannot be read: No such file or directory "
            "[unreadable]");
  EXPECT_THAT(lines[1], HasSubstr("warnings.xml:4:40: warning:"));
}

TEST(VqmLintCommandTest, TheGlobalIlluminationFileIsReadByItsRenderModeOnly) {
  // Read by "static", "dynamic" and "vr", the "Static" restriction would leave the HideParam
  // alone in one of them; read by "gi" alone, the report has no render-mode note.
  VqmTestProcess::Result run = VqmTestProcess::Run(
      VqmTestProcess::FixtureArgs("lint", {Lint("gi/VisQualityGIPresetDefinition.xml")}));
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(Lines(run.out), ElementsAre(HasSubstr(
                                  ":4:17: error: DisableParam Name=\"Absent\": \"Name\" \"Absent\" "
                                  "names no parameter defined at this point (no \"Param\" "
                                  "before it); the DisableParam is left alone")));
}

// The same fixture as in the gnu test, with its findings in the same order: index 0 is the Expand
// at 4:29, and index 11 is the DisableParam at 15:17 that the vr reading alone reports.
TEST(VqmLintCommandTest, JsonListsTheFindingsWithTheirSituations) {
  VqmTestProcess::Result run = VqmTestProcess::Run(
      VqmTestProcess::FixtureArgs("lint", {"--format", "json", Lint("reports.xml")}));
  EXPECT_EQ(run.status, 2);
  const Json document = Json::parse(run.out);
  EXPECT_EQ(document["errors"], 10);
  EXPECT_EQ(document["warnings"], 3);
  ASSERT_EQ(document["findings"].size(), 13u);
  const Json& first = document["findings"][0];
  EXPECT_EQ(first["line"], 4);
  EXPECT_EQ(first["column"], 29);
  EXPECT_EQ(first["endLine"], 4);
  // The end is exclusive: the attribute with its value has 12 characters from column 29, and 29 +
  // 12 = 41.
  EXPECT_EQ(first["endColumn"], 41) << "just after Expand=\"yes\"";
  EXPECT_EQ(first["attribute"], "Expand");
  EXPECT_EQ(first["severity"], "warning");
  EXPECT_EQ(first["rule"], "boolean");
  EXPECT_EQ(first["situations"], Json::array()) << "made in every situation";
  EXPECT_EQ(document["findings"][11]["situations"], Json::array({"vr"}));
  EXPECT_EQ(Json::parse(VqmTestProcess::Run(
                            VqmTestProcess::FixtureArgs("lint", {"--json", Lint("reports.xml")}))
                            .out),
            document)
      << "--json is --format json";
}

// --json is --format json, so of the two the one given last chooses the format, as for any
// single-valued option given twice.
TEST(VqmLintCommandTest, TheLastOfJsonAndFormatChoosesTheFormat) {
  static const struct {
    std::vector<std::string> options;
    const char* format;
  } kCases[] = {
      {{"--json", "--format", "sarif"}, "sarif"},
      {{"--format", "sarif", "--json"}, "json"},
      {{"--json", "--format", "gnu"}, "gnu"},
      {{"--format", "gnu", "--json"}, "json"},
      {{"--format=sarif", "--json", "--format=gnu"}, "gnu"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.format);
    std::vector<std::string> options = c.options;
    options.push_back(Lint("reports.xml"));
    const VqmTestProcess::Result run =
        VqmTestProcess::Run(VqmTestProcess::FixtureArgs("lint", options));
    EXPECT_EQ(run.status, 2) << run.err;
    // With exceptions switched off, text that is no JSON comes back as a discarded value, which
    // tells the gnu format. Of the other two, only a SARIF log has a "runs" member.
    const Json document = Json::parse(run.out, nullptr, false);
    const std::string format = document.is_discarded()     ? "gnu"
                               : document.contains("runs") ? "sarif"
                                                           : "json";
    EXPECT_EQ(format, c.format) << run.out.substr(0, 200);
  }
}

// A usage mistake ends with kUnusable before a document is read: standard output stays empty, and
// the message on stderr names what is missing.
TEST(VqmLintCommandTest, WithoutFilesItIsAUsageError) {
  VqmTestProcess::Result run = VqmTestProcess::Run({"lint"});
  EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
  EXPECT_THAT(run.out, IsEmpty());
  EXPECT_THAT(run.err, HasSubstr("files is required"));
}

// Lints text as the file name names it, in every situation the text distinguishes.
VqmTestProcess::Result LintText(const std::string& text, std::vector<std::string> options = {},
                                const std::string& name = "VisQualityPresetDefinition.xml") {
  // The default name is one that static, dynamic and vr read, so a text without conditions of its
  // own is read in 3 situations. The options follow last, which lets a caller add a format, a
  // locale or a situation.
  std::vector<std::string> args = {"lint", "-", "--name", name};
  args.insert(args.end(), options.begin(), options.end());
  return VqmTestProcess::RunWithInput(args, text);
}

TEST(VqmLintCommandTest, EachRuleIsReportedOnItsFixture) {
  static const struct {
    const char* rule;
    const char* severity;
    int line;
    // Compared as a whole: "" asserts that the finding gives no hint, as for <Wrapper/>, which
    // resembles no element name.
    const char* hint;
    const char* text;
  } kCases[] = {
      {"unknown-element", "error", 2, "did you mean \"Param\"?",
       "<D>\n  <Parm Name=\"A\" Type=\"Bool\"/>\n</D>"},
      {"unknown-element", "error", 3, "",
       "<D>\n<GPUGroup GPUVendors=\"intel\">\n<Wrapper/>\n"
       "</GPUGroup>\n</D>"},
      {"unknown-attribute", "warning", 2, "did you mean \"Range\"?",
       "<D>\n<Param Name=\"A\" Type=\"Int\" Rnage=\"0-1\"/>\n</D>"},
      {"range-order", "warning", 2, "",
       "<D>\n<Param Name=\"A\" Type=\"IntSlider\" Range=\"16-4\"/>\n</D>"},
      {"soft-range-outside", "warning", 2, "",
       "<D>\n<Param Name=\"A\" Type=\"Real\" Range=\"0-8\" SoftRange=\"2-12\"/>\n</D>"},
      {"enum-values", "warning", 2, "",
       "<D>\n<Param Name=\"A\" Type=\"Enum\" Range=\"X;;Y\"/>\n</D>"},
      {"enum-values", "warning", 2, "",
       "<D>\n<Param Name=\"A\" Type=\"Enum\" Range=\"X;Y;X\"/>\n</D>"},
      {"range-on-type", "warning", 3, "",
       "<D>\n<Param Name=\"B\" Type=\"Bool\"/>\n<ModifyParamRange Name=\"B\" "
       "Range=\"0-1\"/>\n</D>"},
      {"range-on-type", "warning", 2, "",
       "<D>\n<Param Name=\"E\" Type=\"Enum\" Range=\"5-9\"/>\n</D>"},
      {"undefined-param", "error", 4,
       "DisableParam names one parameter: write one for each of \"A\", \"B\"",
       "<D>\n<Param Name=\"A\" Type=\"Bool\"/>\n<Param Name=\"B\" Type=\"Bool\"/>\n"
       "<DisableParam Name=\"A;B\"/>\n</D>"},
      {"undeclared-name", "warning", 3, "did you mean \"A\"?",
       "<D>\n<Param Name=\"A\" Type=\"Bool\"/>\n<DisableParamIf Key=\"A\" "
       "Condition=\"B=1\"/>\n</D>"},
      {"undeclared-name", "warning", 2, "did you mean \"A\"?",
       "<D>\n<HideParamIf Key=\"B\" Condition=\"\"/>\n<Param Name=\"A\" Type=\"Bool\"/>\n</D>"},
      {"undeclared-name", "warning", 3, "",
       "<D>\n<GPUGroup GPUVendors=\"intel\">\n<ForceParamValue Name=\"Nope\" Value=\"1\"/>\n"
       "</GPUGroup>\n</D>"},
      {"undeclared-name", "warning", 3, "",
       "<D>\n<Param Name=\"A\" Type=\"Bool\"/>\n<HideParamIf Key=\"\" Condition=\"A=true\"/>\n"
       "</D>"},
      {"condition-syntax", "warning", 3, "",
       "<D>\n<Param Name=\"A\" Type=\"Bool\"/>\n<HideParamIf Key=\"A\" "
       "Condition=\"garbage\"/>\n</D>"},
      {"condition-syntax", "warning", 3, "",
       "<D>\n<Param Name=\"A\" Type=\"Bool\"/>\n<HideParamIf Key=\"A\" Condition=\"A=true;B\"/>\n"
       "</D>"},
      {"preset-value", "warning", 3, "",
       "<D>\n<Param Name=\"A\" Type=\"Int\" Range=\"0-8\"/>\n<PresetDef Name=\"Low\" "
       "A=\"20\"/>\n</D>"},
      {"preset-value", "warning", 3, "did you mean \"4\"?",
       "<D>\n<Param Name=\"A\" Type=\"Int\" Range=\"0-8\"/>\n<PresetDef Name=\"Low\" "
       "A=\" 4\"/>\n</D>"},
      {"preset-value", "warning", 2, "", "<D>\n<PresetDef Name=\"Low\" Nope=\"1\"/>\n</D>"},
      {"preset-value", "warning", 3, "did you mean \"8\"?",
       "<D>\n<Param Name=\"A\" Type=\"Int\" Range=\"0-16\"/>\n<PresetDef Name=\"Low\" "
       "A=\"8px\"/>\n</D>"},
      {"preset-value", "warning", 3, "",
       "<D>\n<Param Name=\"A\" Type=\"IntSlider\" Range=\"0-16\"/>\n<PresetDef Name=\"Low\" "
       "A=\"2.5\"/>\n</D>"},
      {"preset-value", "warning", 3, "did you mean \"High\"?",
       "<D>\n<Param Name=\"A\" Type=\"Enum\" Range=\"Low;High\"/>\n<PresetDef Name=\"Low\" "
       "A=\"high\"/>\n</D>"},
      {"preset-value", "warning", 2, "did you mean \"0.5\"?",
       "<D>\n<PresetDef Name=\"Low\" A=\"0,5\"/>\n<Param Name=\"A\" Type=\"Real\" "
       "Range=\"0-1\"/>\n</D>"},
      {"forced-value", "warning", 3, "did you mean \"Disable\"?",
       "<D>\n<Param Name=\"A\" Type=\"Enum\" Range=\"Disable;Enable\"/>\n"
       "<ForceParamValue Name=\"A\" Value=\"Disabel\"/>\n</D>"},
      {"forced-value", "warning", 2, "",
       "<D>\n<ForceParamValue Name=\"A\" Value=\"2.5\"/>\n<Param Name=\"A\" Type=\"Int\" "
       "Range=\"0-8\"/>\n</D>"},
      {"redefinition", "warning", 3, "",
       "<D>\n<Param Name=\"A\" Type=\"Bool\"/>\n<Param Name=\"A\" Type=\"Int\"/>\n</D>"},
      {"replaced-later", "warning", 2, "",
       "<D>\n<PresetDef Name=\"Low\"/>\n<PresetDef Name=\"Low\"/>\n</D>"},
      {"render-mode-name", "error", 3, "did you mean \"Static\"?",
       "<D>\n<Param Name=\"A\" Type=\"Bool\"/>\n<DisableParam Name=\"A\" RenderMode=\"Statc\"/>\n"
       "</D>"},
      {"vendor-word", "error", 2, "did you mean \"nvidia\"?",
       "<D>\n<GPUGroup GPUVendors=\"amd, nvida\"/>\n</D>"},
      {"link-mode", "error", 3, "did you mean \"Disable\"?",
       "<D>\n<Param Name=\"A\" Type=\"Bool\"/>\n<LinkDynamicParam Name=\"A\" Mode=\"disable\"/>\n"
       "</D>"},
      {"disable-preset", "warning", 2, "", "<D>\n<DisablePreset Name=\"Ultra\"/>\n</D>"},
      {"scope-reset", "warning", 4, "",
       "<D>\n<AppOverride Name=\"Review\">\n<GPUGroup GPUVendors=\"intel\">\n"
       "<AppOverride Name=\"X\"></AppOverride>\n</GPUGroup>\n<PresetDef Name=\"Low\"/>\n"
       "</AppOverride>\n</D>"},
      {"nested-section", "warning", 6, "",
       "<D>\n<ParamGroup Name=\"Outer\">\n<ParamGroup Name=\"Inner\">\n<Param Name=\"A\" "
       "Type=\"Bool\"/>\n</ParamGroup>\n<Param Name=\"B\" Type=\"Bool\"/>\n</ParamGroup>\n</D>"},
      // An inner group whose conditions fail ends the outer group at its end tag all the same.
      {"nested-section", "warning", 4, "",
       "<D>\n<ParamGroup Name=\"Outer\">\n<ParamGroup Name=\"Off\" EnvVar=\"NONE_SET\"/>\n"
       "<Param Name=\"B\" Type=\"Bool\"/>\n</ParamGroup>\n</D>"},
      {"nested-section", "warning", 4, "",
       "<D>\n<AppOverride Name=\"Review\">\n<AppOverride Name=\"Kiosk\"></AppOverride>\n"
       "<ForceParamValue Name=\"A\" Value=\"1\"/>\n</AppOverride>\n<Param Name=\"A\" "
       "Type=\"Int\"/>\n</D>"},
      {"nested-section", "warning", 4, "",
       "<D>\n<GPUGroup GPUVendors=\"amd\">\n<GPUGroup GPUVendors=\"amd\"></GPUGroup>\n"
       "<Param Name=\"A\" Type=\"Bool\"/>\n</GPUGroup>\n</D>"},
      {"misplaced-element", "warning", 3, "",
       "<D>\n<Param Name=\"A\" Type=\"Bool\">\n<DisableParam Name=\"A\"/>\n</Param>\n</D>"},
      {"misplaced-element", "warning", 3, "",
       "<D>\n<PresetDef Name=\"Low\">\n<GIActive/>\n</PresetDef>\n</D>"},
      {"misplaced-element", "warning", 5, "",
       "<D>\n<Param Name=\"A\" Type=\"Bool\"/>\n<AppOverride Name=\"Review\">\n"
       "<GPUGroup GPUVendors=\"intel\">\n<DisableParam Name=\"A\"/>\n</GPUGroup>\n"
       "</AppOverride>\n</D>"},
      {"document-element", "warning", 1, "did you mean \"VisQualityPresetDefinition\"?",
       "<VisQualityPresetDefinitions>\n<GIActive/>\n</VisQualityPresetDefinitions>"},
      {"document-element", "warning", 1, "",
       "<ParamGroup Name=\"G\">\n<Param Name=\"A\" Type=\"Bool\"/>\n</ParamGroup>"},
      {"mismatched-tag", "error", 3, "expected </ParamGroup> opened at 2:1",
       "<D>\n<ParamGroup Name=\"G\">\n</Param>\n</D>"},
      {"missing-attribute", "error", 2, "", "<D>\n<Param Type=\"Bool\"/>\n</D>"},
      {"unknown-type", "error", 2, "", "<D>\n<Param Name=\"A\" Type=\"Integer\"/>\n</D>"},
      {"unknown-preset", "error", 2, "", "<D>\n<PresetDef Name=\"Lowest\"/>\n</D>"},
      {"base-preset", "error", 2, "", "<D>\n<PresetDef Name=\"Low\" BasePreset=\"High\"/>\n</D>"},
      {"undefined-param", "error", 2, "", "<D>\n<HideParam Name=\"A\"/>\n</D>"},
      {"boolean", "warning", 2, "", "<D>\n<ParamGroup Name=\"G\" Expand=\"yes\"/>\n</D>"},
      {"range-syntax", "warning", 2, "", "<D>\n<Param Name=\"A\" Type=\"Int\" Range=\"8\"/>\n</D>"},
      {"unknown-rule", "warning", 2, "did you mean \"link-mode\"?",
       "<D>\n<!-- vqm-lint: disable=lnk-mode -->\n<GIActive/>\n</D>"},
      {"unreachable", "warning", 3, "",
       "<D>\n<GPUGroup GPUVendors=\"amd\">\n<GPUGroup GPUVendors=\"intel\"/>\n</GPUGroup>\n</D>"},
      {"unreachable", "warning", 2, "",
       "<D>\n<GPUGroup UVTMinVersion=\"5\" UVTMaxVersion=\"3\"/>\n</D>"},
      {"unreachable", "warning", 3, "",
       "<D>\n<GPUGroup EnvVar=\"X=1\">\n<GIActive EnvVar=\"X=2\"/>\n</GPUGroup>\n</D>"},
      {"unreachable", "warning", 2, "", "<D>\n<GPUGroup GPUs=\"Intel(R) UHD 620\"/>\n</D>"},
      {"unreachable", "warning", 3, "",
       "<D>\n<Param Name=\"A\" Type=\"Bool\"/>\n<DisableParam Name=\"A\" "
       "RenderMode=\"GIStatic\"/>\n</D>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const VqmTestProcess::Result run = LintText(c.text, {"--format", "json"});
    // The status follows the worst finding of the whole text, so a row listed as a warning also
    // asserts that its text causes no error by another rule.
    EXPECT_EQ(run.status, std::string(c.severity) == "error" ? 2 : 0) << run.err;
    const Json document = Json::parse(run.out, nullptr, false);
    ASSERT_TRUE(document.is_object()) << run.out << run.err;
    std::vector<std::string> found;
    for (const Json& finding : document["findings"]) {
      found.push_back(
          finding["rule"].get<std::string>() + " " + finding["severity"].get<std::string>() + " " +
          std::to_string(finding["line"].get<int>()) + " " + finding["hint"].get<std::string>());
    }
    EXPECT_THAT(found, ::testing::Contains(std::string(c.rule) + " " + c.severity + " " +
                                           std::to_string(c.line) + " " + c.hint));
  }
}

// Each finding of lint on text as "RULE RANGE TEXT@RANGE" (its range, its suggestion's text and
// the range that text replaces; each range "LINE:COLUMN-LINE:COLUMN").
std::vector<std::string> NearMisses(const std::string& text) {
  // A missing member reads as 0, so a finding without a suggestion ends in "@0:0-0:0"; the tables
  // below use that form for "none".
  const auto range = [](const Json& at) {
    return std::to_string(at.value("line", 0)) + ":" + std::to_string(at.value("column", 0)) + "-" +
           std::to_string(at.value("endLine", 0)) + ":" + std::to_string(at.value("endColumn", 0));
  };
  const Json document = Json::parse(LintText(text, {"--format", "json"}).out, nullptr, false);
  EXPECT_TRUE(document.is_object());
  std::vector<std::string> found;
  // A helper that returns a value cannot use ASSERT, so the failed check above needs this return
  // to keep the loop off a discarded value.
  if (!document.is_object()) return found;
  for (const Json& finding : document["findings"]) {
    const Json suggestion = finding.value("suggestion", Json::object());
    found.push_back(finding["rule"].get<std::string>() + " " + range(finding) + " " +
                    suggestion.value("text", "") + "@" + range(suggestion));
  }
  return found;
}

// Checks two places of a finding: the range it marks and the smaller one that its suggestion
// replaces. In <Param Name="A" Type="Int" Rnage="0-1"/> the attribute starts at column 28 and is
// 11 characters long, so the finding covers 28 to 39, while the suggestion replaces the name
// alone, 28 to 33. For an element the finding begins at the "<" and the suggestion one column
// later. A suggestion is meant to be written into the file as it stands, so a range that is one
// column off would damage the text.
TEST(VqmLintCommandTest, EachNearMissIsPlacedOnItsTextAndSuggestsTheIntendedOne) {
  static const struct {
    const char* rule;
    // The rows with a comment before the element tell the units apart: that comment has 11
    // characters but 16 bytes and 12 UTF-16 units, so column 12 can only come from counting
    // characters.
    const char* range;       // of the finding: "LINE:COLUMN-LINE:COLUMN"
    const char* suggestion;  // "TEXT@RANGE" of the text it replaces
    const char* text;
  } kCases[] = {
      {"unknown-element", "2:1-2:6", "Param@2:2-2:6",
       "<D>\n<Parm Name=\"A\" Type=\"Bool\"/>\n</D>"},
      // Columns count characters: a name of two-byte characters after a comment of wider ones.
      {"unknown-element", "2:12-2:18", "@0:0-0:0",
       "<D>\n<!-- \xE2\x82\xAC\xF0\x9F\x98\x80 --><P\xC3\xA4r\xC3\xA4m Name=\"A\"/>\n</D>"},
      {"unknown-element", "2:12-2:17", "Param@2:13-2:17",
       "<D>\n<!-- \xE2\x82\xAC\xF0\x9F\x98\x80 --><Parm Name=\"A\" Type=\"Bool\"/>\n</D>"},
      {"unknown-attribute", "2:28-2:39", "Range@2:28-2:33",
       "<D>\n<Param Name=\"A\" Type=\"Int\" Rnage=\"0-1\"/>\n</D>"},
      // The attribute meant is there already: suggesting it would write it twice.
      {"unknown-attribute", "2:29-2:37", "@0:0-0:0",
       "<D>\n<Param Name=\"A\" Type=\"Bool\" name=\"B\"/>\n</D>"},
      {"gpu-name", "2:17-2:33", "t1000@2:17-2:33",
       "<D>\n<GPUGroup GPUs=\"NVIDIA T1000 8GB\"/>\n</D>"},
      {"vendor-word", "2:28-2:33", "nvidia@2:28-2:33",
       "<D>\n<GPUGroup GPUVendors=\"amd, nvida\"/>\n</D>"},
      {"render-mode-name", "3:24-3:42", "Static@3:36-3:41",
       "<D>\n<Param Name=\"A\" Type=\"Bool\"/>\n<DisableParam Name=\"A\" RenderMode=\"Statc\"/>\n"
       "</D>"},
      {"link-mode", "3:28-3:42", "Disable@3:34-3:41",
       "<D>\n<Param Name=\"A\" Type=\"Bool\"/>\n<LinkDynamicParam Name=\"A\" Mode=\"disable\"/>\n"
       "</D>"},
      {"unknown-type", "2:17-2:27", "Int@2:23-2:26", "<D>\n<Param Name=\"A\" Type=\"Itn\"/>\n</D>"},
      {"undefined-param", "3:12-3:23", "Level@3:18-3:22",
       "<D>\n<Param Name=\"Level\" Type=\"Bool\"/>\n<HideParam Name=\"Levl\"/>\n</D>"},
      // A name of the file is written as the file needs it; one that cannot be an attribute's
      // name is not suggested as one.
      {"undefined-param", "3:12-3:26", "A&amp;B@3:18-3:25",
       "<D>\n<Param Name=\"A&amp;B\" Type=\"Bool\"/>\n<HideParam Name=\"A&amp;C\"/>\n</D>"},
      {"undeclared-name", "3:22-3:29", "A&amp;B@3:22-3:29",
       "<D>\n<Param Name=\"A&amp;B\" Type=\"Bool\"/>\n<DisableParamIf Key=\"A&amp;V\" "
       "Condition=\"A&amp;B=true\"/>\n</D>"},
      {"preset-value", "3:23-3:33", "@0:0-0:0",
       "<D>\n<Param Name=\"A&amp;B\" Type=\"Bool\"/>\n<PresetDef Name=\"Low\" A_B=\"true\"/>\n"
       "</D>"},
      // A group takes no range: the parameter of the group is meant, or none.
      {"undefined-param", "5:19-5:34", "@0:0-0:0",
       "<D>\n<ParamGroup Name=\"Lighting\">\n<Param Name=\"LightCount\" Type=\"Int\" "
       "Range=\"1-8\"/>\n</ParamGroup>\n<ModifyParamRange Name=\"LightCnt\" Range=\"1-4\"/>\n</D>"},
      {"undeclared-name", "3:28-3:33", "Level@3:28-3:33",
       "<D>\n<Param Name=\"Level\" Type=\"Bool\"/>\n<DisableParamIf Key=\"Level;Levle\" "
       "Condition=\"Level=true\"/>\n</D>"},
      {"undeclared-name", "3:40-3:44", "Level@3:40-3:44",
       "<D>\n<Param Name=\"Level\" Type=\"Bool\"/>\n<DisableParamIf Key=\"Level\" "
       "Condition=\"Lvel=true\"/>\n</D>"},
      {"preset-value", "3:23-3:31", "High@3:26-3:30",
       "<D>\n<Param Name=\"A\" Type=\"Enum\" Range=\"Low;High\"/>\n<PresetDef Name=\"Low\" "
       "A=\"high\"/>\n</D>"},
      {"preset-value", "3:23-3:30", "8@3:26-3:29",
       "<D>\n<Param Name=\"A\" Type=\"Int\" Range=\"0-16\"/>\n<PresetDef Name=\"Low\" "
       "A=\"8px\"/>\n</D>"},
      {"document-element", "1:1-1:19", "QualityDefinitions@1:2-1:19", "<QualityDefinition/>"},
      // One replacement renames the start tag only: an element with an end tag gets the hint.
      {"document-element", "1:1-1:19", "@0:0-0:0",
       "<QualityDefinition>\n<GIActive/>\n</QualityDefinition>"},
      {"unknown-element", "2:1-2:11", "@0:0-0:0",
       "<D>\n<ParamGrop Name=\"G\">\n<Param Name=\"A\" Type=\"Bool\"/>\n</ParamGrop>\n</D>"},
      {"forced-value", "3:27-3:38", "Slow@3:34-3:37",
       "<D>\n<Param Name=\"A\" Type=\"Enum\" Range=\"Fast;Slow\"/>\n"
       "<ForceParamValue Name=\"A\" Value=\"Slw\"/>\n</D>"},
      {"unknown-rule", "2:1-2:47", "<!-- vqm-lint: disable=boolean, range-order -->@2:1-2:47",
       "<D>\n<!-- vqm-lint: disable=boolean, range-ordr -->\n<Parm/>\n</D>"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_THAT(NearMisses(c.text),
                ::testing::Contains(std::string(c.rule) + " " + c.range + " " + c.suggestion));
  }
}

// The lists written with the other separator, "$" in a variable's name and blanks around "=":
// each suggestion, written in place of the text it replaces, reads as meant (the rule is quiet).
TEST(VqmLintCommandTest, ASeparatorDollarOrBlankMistakeSuggestsTheTextThatReadsAsMeant) {
  const std::string params =
      "<D>\n<Param Name=\"A\" Type=\"Int\" Range=\"0-4\"/>\n<Param Name=\"B\" Type=\"Int\" "
      "Range=\"0-4\"/>\n";
  static const struct {
    const char* rule;
    const char* range;
    const char* suggestion;
    const char* element;  // on line 4, after the Params A and B
  } kCases[] = {
      {"list-separator", "4:29-4:46", "Low;High@4:36-4:45",
       "<Param Name=\"Q\" Type=\"Enum\" Range=\"Low, High\"/>"},
      {"list-separator", "4:25-4:44", "A=1;B=2@4:36-4:43",
       "<DisableParamIf Key=\"A\" Condition=\"A=1,B=2\"/>"},
      {"list-separator", "4:25-4:46", "A=1;B!=2@4:36-4:45",
       "<DisableParamIf Key=\"A\" Condition=\"A=1, B!=2\"/>"},
      {"list-separator", "4:22-4:26", "A;B@4:22-4:26",
       "<DisableParamIf Key=\"A, B\" Condition=\"A=1\"/>"},
      {"vendor-word", "4:23-4:32", "amd,intel@4:23-4:32", "<GPUGroup GPUVendors=\"amd;intel\"/>"},
      {"list-separator", "4:11-4:31", "mesa,llvmpipe@4:17-4:30",
       "<GPUGroup GPUs=\"mesa;llvmpipe\"/>"},
      {"list-separator", "4:22-4:49", "algo1;algo2@4:37-4:48",
       "<ParamGroup Name=\"H\" MandatoryAlgo=\"algo1,algo2\"/>"},
      {"condition-syntax", "4:25-4:42", "A=1@4:36-4:41",
       "<DisableParamIf Key=\"B\" Condition=\"A = 1\"/>"},
      {"condition-syntax", "4:25-4:50", "A=1;B!=&lt;@4:36-4:49",
       "<DisableParamIf Key=\"B\" Condition=\"A =1;B!= &lt;\"/>"},
      {"env-var-name", "4:22-4:46", "VQM_REVIEW=1@4:30-4:45",
       "<ParamGroup Name=\"G\" EnvVar=\"${VQM_REVIEW}=1\"/>"},
      {"env-var-name", "4:22-4:38", "!VQM_X@4:30-4:37",
       "<ParamGroup Name=\"H\" EnvVar=\"!$VQM_X\"/>"},
  };
  for (const auto& c : kCases) {
    const std::string text = params + c.element + "\n</D>";
    SCOPED_TRACE(text);
    EXPECT_THAT(NearMisses(text),
                ::testing::Contains(std::string(c.rule) + " " + c.range + " " + c.suggestion));
    // The suggestion in place of its text, which stands on line 4.
    const std::string suggestion = c.suggestion;
    const std::size_t at = suggestion.find('@');
    // In "Low;High@4:36-4:45" the "@" is followed by a line of one digit and a colon, so at + 3 is
    // the 36, and stol stops at the "-". The last colon stands before the 45.
    const long from = std::stol(suggestion.substr(at + 3));
    const long to = std::stol(suggestion.substr(suggestion.rfind(':') + 1));
    std::string fixed = c.element;
    // Columns 36 to 45 are the 9 characters from index 35, "Low, High". Using a column as a byte
    // index works because the rows are plain ASCII.
    fixed.replace(from - 1, to - from, suggestion.substr(0, at));
    for (const std::string& found : NearMisses(params + fixed + "\n</D>")) {
      // Only the row's own rule has to be silent; another rule may still find something in the
      // corrected element.
      EXPECT_THAT(found, ::testing::Not(::testing::StartsWith(std::string(c.rule) + " "))) << fixed;
    }
  }
}

// The other side of the test above: text that must not be taken for a separator mistake. The Enum
// range already separates with ";" and has a comma inside one entry, and the condition compares
// the Text parameter A with "x,y". "VQM$" ends in its dollar sign and is neither of the forms
// $NAME and ${NAME} corrected above.
TEST(VqmLintCommandTest, ACommaThatIsPartOfTheValueIsNoSeparatorMistake) {
  const std::string text =
      "<D>\n<Param Name=\"A\" Type=\"Text\"/>\n<Param Name=\"Q\" Type=\"Enum\" "
      "Range=\"1,5x;2x\"/>\n<DisableParamIf Key=\"Q\" Condition=\"A=x,y\"/>\n"
      "<GPUGroup GPUVendors=\"amd;nvdia\"/>\n<ParamGroup Name=\"G\" EnvVar=\"VQM$\"/>\n</D>";
  for (const std::string& found : NearMisses(text)) {
    // Three rules must be silent, but the misspelt vendor may still be reported, so the list is
    // not required to be empty.
    EXPECT_THAT(found, ::testing::Not(::testing::AnyOf(::testing::StartsWith("list-separator"),
                                                       ::testing::StartsWith("env-var-name"),
                                                       ::testing::StartsWith("condition-syntax"))));
  }
}

TEST(VqmLintCommandTest, WhatFollowsFromADeclarationThatDidNothingIsANoteOfIt) {
  const std::string text =
      "<D>\n<Param Name=\"Level\" Type=\"Integer\" Range=\"0-8\"/>\n<DisableParam "
      "Name=\"Level\"/>\n<HideParam Name=\"Level\"/>\n<DisableParamIf Key=\"Level\" "
      "Condition=\"Mode=1\"/>\n<PresetDef Name=\"High\" BasePreset=\"Ultra\"/>\n"
      "<PresetDef Name=\"Low\" BasePreset=\"High\"/>\n<PresetDef Name=\"Draft\" "
      "BasePreset=\"High\"/>\n<Param Name=\"Mode\" Type=\"Int\" Range=\"0-8\"/>\n</D>";
  const VqmTestProcess::Result run = LintText(text);
  EXPECT_THAT(
      VqmTestProcess::Lines(run.out),
      ElementsAre(HasSubstr(":2:21: error: Param Name=\"Level\": \"Type\" \"Integer\""),
                  HasSubstr(":3:1: note: 3 texts that name it do nothing because of it, the "
                            "first here"),
                  HasSubstr(":6:24: error: PresetDef Name=\"High\": \"BasePreset\" \"Ultra\""),
                  HasSubstr(":7:1: note: 2 texts that name it do nothing because of it, the "
                            "first here")));
  // Notes count neither as errors nor as warnings.
  EXPECT_THAT(run.err, HasSubstr("lint: 2 errors, 0 warnings in "));
}

TEST(VqmLintCommandTest, NamesAreJudgedAsTheLibraryLooksThemUpWhenTheyAreUsed) {
  // Rules, forced values and preset values are looked up by name when the tools use them: those
  // before their Param read as those after it do.
  const std::string text =
      "<D>\n<DisableParamIf Key=\"Shadows\" Condition=\"Quality=Low;Mode!=Fast\"/>\n"
      "<HideParamIf Key=\"Mode\" Condition=\"Shadows=false\"/>\n"
      "<ForceParamValue Name=\"Quality\" Value=\"High\"/>\n"
      "<PresetDef Name=\"Low\" Shadows=\"false\" Quality=\"High\" Ratio=\"0.5\"/>\n"
      "<Param Name=\"Shadows\" Type=\"Bool\"/>\n<Param Name=\"Mode\" Type=\"Enum\" "
      "Range=\"Fast;Nice\"/>\n<Param Name=\"Quality\" Type=\"Enum\" Range=\"Low;High\"/>\n"
      "<Param Name=\"Ratio\" Type=\"Real\" Range=\"0-1\"/>\n</D>";
  // Ratio="0.5" has to read the same where the decimal separator is "." and where it is ",", so
  // the text is linted in a locale of each kind.
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    SCOPED_TRACE(locale);
    const VqmTestProcess::Result run = LintText(text, {"--strict", "--locale", locale});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, "");
  }
}

// The same "0,5" is quiet in a locale with a decimal comma and a finding in "C", where the reading
// stops at the comma and gives 0. The message therefore names the locale it was judged in.
TEST(VqmLintCommandTest, ADecimalSeparatorIsJudgedInTheLocaleOfTheReading) {
  const std::string text =
      "<D>\n<Param Name=\"A\" Type=\"Real\" Range=\"0-1\"/>\n<PresetDef Name=\"Low\" "
      "A=\"0,5\"/>\n</D>";
  const VqmTestProcess::Result comma = LintText(text, {"--locale", "de_DE.UTF-8"});
  EXPECT_EQ(comma.out, "") << "the locale's own separator";
  const VqmTestProcess::Result point = LintText(text, {"--locale", "C"});
  EXPECT_THAT(point.out, HasSubstr("\"A\" \"0,5\" is written with \",\" where the decimal "
                                   "separator of the locale \"C\" is \".\" (\"0.5\"); the value "
                                   "check reads it as 0 and keeps it"));
}

TEST(VqmLintCommandTest, ConditionsAreMetTogetherAsTheFileNestsThem) {
  const std::string text =
      "<D>\n<Param Name=\"A\" Type=\"Bool\"/>\n"
      "<GPUGroup GPUs=\"mesa,llvmpipe\" GPUVendors=\"mesa\">\n<DisableParam Name=\"Blom\"/>\n"
      "<ParamGroup Name=\"G\" EnvVar=\"Safe\">\n<HideParam Name=\"Shdows\"/><Param Name=\"S\" "
      "Type=\"Bool\"/>\n</ParamGroup>\n"
      "</GPUGroup>\n<AppOverride Name=\"Review\">\n"
      "<DisableParam Name=\"AA\" RenderMode=\"VR\" MandatoryFeature=\"DLSS\"/>\n"
      "</AppOverride>\n</D>";
  const VqmTestProcess::Result run = LintText(text);
  EXPECT_THAT(VqmTestProcess::Lines(run.out),
              ElementsAre(HasSubstr(":4:15: error: DisableParam Name=\"Blom\""),
                          HasSubstr(":6:12: error: HideParam Name=\"Shdows\""),
                          // A DisableParam belongs to no override: it acts for every application.
                          HasSubstr(":10:1: warning: DisableParam Name=\"AA\": inside the "
                                    "AppOverride at 9:1"),
                          HasSubstr(":10:15: error: DisableParam Name=\"AA\"")));
  EXPECT_THAT(run.out, HasSubstr("left alone [GPUs mesa, GPUVendors mesa; GPUs mesa, GPUVendors "
                                 "mesa, EnvVar Safe=1 only]"));
  // Without the leading "left alone [" this pattern would also match the tail of the longer note
  // above, and the HideParam's own note would go unchecked.
  EXPECT_THAT(run.out, HasSubstr("left alone [GPUs mesa, GPUVendors mesa, EnvVar Safe=1 only]"));
  EXPECT_THAT(run.out, HasSubstr("[vr, MandatoryFeature DLSS only]"));
}

// The rules of a lint run's json output.
std::vector<std::string> RulesOf(const VqmTestProcess::Result& run) {
  const Json document = Json::parse(run.out, nullptr, false);
  // One entry for each finding in the order of the report, so a rule that fires twice is listed
  // twice.
  std::vector<std::string> rules;
  if (!document.is_object()) return rules;
  for (const Json& finding : document["findings"]) rules.push_back(finding["rule"]);
  return rules;
}

// Checks the rule table by running it. Each rule needs its four texts; its example, put into a
// document, must cause the rule, and its fix must not. Other rules may fire on either, but those
// that fire on the example have to be in the table themselves. A new rule is covered as soon as it
// is entered, and fails here if its example does not trigger it.
TEST(VqmLintCommandTest, EveryRuleIsDocumentedAndItsExampleAndFixAreTrue) {
  for (const VqmLintRules::Rule& rule : VqmLintRules::kRules) {
    SCOPED_TRACE(std::string(rule.name));
    EXPECT_TRUE(rule.severity == "error" || rule.severity == "warning");
    for (std::string_view text : {rule.description, rule.why, rule.example, rule.fix}) {
      EXPECT_FALSE(text.empty());
    }
    if (!VqmLintRules::HasXmlExample(rule)) continue;
    const std::string begin = "<VisQualityPresetDefinition>\n",
                      end = "\n</VisQualityPresetDefinition>\n";
    const std::vector<std::string> wrong =
        RulesOf(LintText(begin + std::string(rule.example) + end, {"--format", "json"}));
    EXPECT_THAT(wrong, ::testing::Contains(std::string(rule.name))) << rule.example;
    const std::vector<std::string> right =
        RulesOf(LintText(begin + std::string(rule.fix) + end, {"--format", "json"}));
    EXPECT_THAT(right, ::testing::Not(::testing::Contains(std::string(rule.name)))) << rule.fix;
    for (const std::string& reported : wrong) {
      EXPECT_NE(VqmLintRules::Find(reported), nullptr) << reported;
    }
  }
}

TEST(VqmLintCommandTest, EveryRuleTheReadingPassReportsIsDocumented) {
  // Goes through the reasons by number up to ReasonScopeReset, so a reason added behind that one
  // is not covered until the bound is moved. A reason with an empty rule makes no finding by
  // itself and is passed over.
  for (int reason = 0; reason <= VisQualityParserObserver::ReasonScopeReset; ++reason) {
    VisQualityParserObserver::Event event;
    event.reason = static_cast<VisQualityParserObserver::EReason>(reason);
    const std::string rule = VqmLintSituation::RuleAndMessage(event).first;
    if (!rule.empty()) {
      EXPECT_NE(VqmLintRules::Find(rule), nullptr) << rule;
    }
  }
}

// The option's value may be left out, hence three uses: with a rule, bare, and with a misspelt
// rule, which is refused with the nearest name. The bare form prints one line for each rule, so
// its length is compared with the table and needs no change when a rule is added.
TEST(VqmLintCommandTest, ExplainTellsOneRuleOrListsThemAll) {
  VqmTestProcess::Result run = VqmTestProcess::Run({"lint", "--explain", "vendor-word"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(Lines(run.out),
              ::testing::IsSupersetOf({"vendor-word (error)",
                                       "  Wrong:", "    <GPUGroup GPUVendors=\"nvida\"/>",
                                       "  Right:", "    <GPUGroup GPUVendors=\"nvidia\"/>"}));
  run = VqmTestProcess::Run({"lint", "--explain"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Lines(run.out).size(), std::size(VqmLintRules::kRules));
  // The leading line break ties the name to the start of a line; the pattern would fail if this
  // rule came first in the list.
  EXPECT_THAT(run.out, ::testing::ContainsRegex("\nunknown-element +error +an element name"));
  run = VqmTestProcess::Run({"lint", "--explain", "vendor-wrd"});
  EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
  EXPECT_THAT(run.err, HasSubstr("unknown rule \"vendor-wrd\" (did you mean \"vendor-word\"?)"));
}

// The file distinguishes one vendor and one environment variable. Each of its three render modes
// is read with neither, with the vendor and with the variable, which makes 3 x 3 = 9 situations.
// The forced value is found with the vendor alone, whatever the mode; the DisableParam needs vr
// and the variable together, and the note in brackets says so.
TEST(VqmLintCommandTest, SituationsOfTheFileAreReadAndNamed) {
  const std::string text =
      "<D>\n<Param Name=\"A\" Type=\"Bool\"/>\n"
      "<GPUGroup GPUVendors=\"intel\">\n<ForceParamValue Name=\"Nope\" Value=\"1\"/>\n</GPUGroup>\n"
      "<DisableParam Name=\"Later\" EnvVar=\"SafeMode\" RenderMode=\"VR\"/>\n</D>";
  const VqmTestProcess::Result run = LintText(text);
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(
      VqmTestProcess::Lines(run.out),
      ElementsAre(HasSubstr(":4:24: warning: ForceParamValue Name=\"Nope\": \"Name\" \"Nope\" "
                            "names no parameter that the reading declares; the forced value "
                            "is kept for a name that nothing reads [GPUVendors intel only] "
                            "[undeclared-name]"),
                  HasSubstr(":6:15: error: DisableParam Name=\"Later\": \"Name\" \"Later\" "
                            "names no parameter defined at this point (no \"Param\" before "
                            "it); the DisableParam is left alone [vr, EnvVar SafeMode=1 "
                            "only] [undefined-param]")));
  EXPECT_EQ(run.err, "vqm: lint: 1 error, 1 warning in 9 situations\n")
      << "static, dynamic and vr each with no vendor, intel and SafeMode";
  // The id given is not that of the group's vendor, and SafeMode is not set, so neither condition
  // holds and both findings vanish.
  const VqmTestProcess::Result given = LintText(text, {"--gpu-vendor-id", "0x10DE"});
  EXPECT_EQ(given.status, 0) << "--gpu-vendor-id restricts lint to that one situation";
  EXPECT_EQ(given.out, "");
}

// Compares complete documents with stored ones, so a renamed, missing or additional member is
// caught. The fixture goes in through standard input, which gives the findings a fixed file name
// instead of a path of this machine. A deliberate change of either format has to be made in
// formats.json or formats.sarif as well.
TEST(VqmLintCommandTest, SarifAndJsonOfAFixtureAreTheExpectedDocuments) {
  const std::string text = VqmTestProcess::ReadFile(Lint("formats.xml"));
  for (const char* format : {"json", "sarif"}) {
    SCOPED_TRACE(format);
    const VqmTestProcess::Result run = LintText(text, {"--format", format});
    EXPECT_EQ(run.status, 2);
    const Json expected =
        Json::parse(VqmTestProcess::ReadFile(Lint(std::string("formats.") + format)));
    Json document = Json::parse(run.out);
    if (document.contains("runs")) {
      // The rules are the table's, whose test is above.
      Json& driver = document["runs"][0]["tool"]["driver"];
      std::vector<std::string> ids;
      for (const Json& rule : driver["rules"]) ids.push_back(rule["id"]);
      // Their number is checked before the rules are taken out of the comparison, so a log without
      // them still fails.
      EXPECT_EQ(ids.size(), std::size(VqmLintRules::kRules));
      driver.erase("rules");
      // The tool's version and the working folder are tested above.
      driver.erase("version");
      driver.erase("informationUri");
      // driver refers into runs[0] and must not be used after this: ordered_json keeps its members
      // in a vector, and erasing one moves those behind it.
      document["runs"][0].erase("originalUriBaseIds");
    }
    EXPECT_EQ(document, expected) << run.out;
  }
}

// The SARIF log of text read from standard input as name.
Json SarifOf(const std::string& text, const std::string& name = "VisQualityPresetDefinition.xml") {
  // A run that printed no log gives a discarded value and not an exception, which is why the
  // callers first assert is_object().
  return Json::parse(LintText(text, {"--format", "sarif"}, name).out, nullptr, false);
}

// A path inside the working folder becomes a URI relative to %SRCROOT%, after "./a/../" has been
// resolved; an absolute path, or one that leads out of the folder, becomes a file URI. Characters
// with a meaning in URIs are percent-encoded, "#" as %23 and "%" as %25, and a letter outside
// ASCII is encoded byte by byte in UTF-8, so that "ä" gives %C3%A4.
TEST(VqmLintCommandTest, SarifNamesFilesByUrisUnderTheWorkingFolderOrAsFileUris) {
  const std::string outside = std::filesystem::current_path().parent_path().generic_string();
  static const struct {
    std::string name;
    std::string uri;  // with uriBaseId %SRCROOT% unless a file URI
  } kCases[] = {
      {"VisQualityPresetDefinition.xml", "VisQualityPresetDefinition.xml"},
      {"sub dir/Vis#1%.xml", "sub%20dir/Vis%231%25.xml"},
      {"./a/../Qualit\u00e4t.xml", "Qualit%C3%A4t.xml"},
      {"<stdin>", "%3Cstdin%3E"},
      {"/abs path/x.xml", "file:///abs%20path/x.xml"},
      {"../x.xml", "file://" + outside + "/x.xml"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const Json log = SarifOf("<D>\n<Parm/>\n</D>", c.name);
    ASSERT_TRUE(log.is_object());
    const Json& run = log["runs"][0];
    // The closing "/" matters: without it, a relative URI would replace the folder's last name
    // instead of being added below it.
    EXPECT_EQ(run["originalUriBaseIds"]["%SRCROOT%"]["uri"],
              "file://" + std::filesystem::current_path().generic_string() + "/");
    const Json& artifact =
        run["results"][0]["locations"][0]["physicalLocation"]["artifactLocation"];
    EXPECT_EQ(artifact["uri"], c.uri);
    EXPECT_EQ(artifact.contains("uriBaseId"), c.uri.compare(0, 7, "file://") != 0);
  }
}

// The marked <Parm follows a Param of 29 units, so it starts at 30 and ends before 35. A character
// of two or three UTF-8 bytes is one UTF-16 unit and changes nothing; one of four bytes takes two
// units and moves both columns by one, to 31 and 36. The JSON format counts characters, so the two
// formats can give different columns for the same finding.
TEST(VqmLintCommandTest, SarifColumnsCountUtf16Units) {
  static const struct {
    const char* line;
    long start;
    long end;
  } kCases[] = {
      {"<Param Name=\"A\" Type=\"Bool\"/><Parm/>", 30, 35},
      {"<Param Name=\"\u00e4\" Type=\"Bool\"/><Parm/>", 30, 35},      // 2 bytes, 1 unit
      {"<Param Name=\"\u20ac\" Type=\"Bool\"/><Parm/>", 30, 35},      // 3 bytes, 1 unit
      {"<Param Name=\"\U0001D11E\" Type=\"Bool\"/><Parm/>", 31, 36},  // 4 bytes, 2 units
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    const Json log = SarifOf(std::string("<D>\n") + c.line + "\n</D>");
    ASSERT_TRUE(log.is_object());
    EXPECT_EQ(log["runs"][0]["columnKind"], "utf16CodeUnits");
    const Json& region = log["runs"][0]["results"][0]["locations"][0]["physicalLocation"]["region"];
    EXPECT_EQ(region["startColumn"], c.start);
    EXPECT_EQ(region["endColumn"], c.end);
  }
}

TEST(VqmLintCommandTest, SarifFingerprintsStayWhenUnrelatedLinesMove) {
  const std::string findings =
      "<Parm/>\n<Parm/>\n<AppOverride Name=\"R\">\n<GPUGroup GPUVendors=\"intel\">\n"
      "<AppOverride Name=\"X\"></AppOverride>\n</GPUGroup>\n</AppOverride>\n";
  auto fingerprints = [](const Json& log) {
    std::vector<std::string> list;
    for (const Json& result : log["runs"][0]["results"]) {
      list.push_back(result["partialFingerprints"]["vqmFinding/v1"]);
    }
    return list;
  };
  const Json before = SarifOf("<D>\n" + findings + "</D>");
  const Json after =
      SarifOf("<D>\n<!-- a comment -->\n\n<Param Name=\"A\" Type=\"Bool\"/>\n" + findings + "</D>");
  ASSERT_TRUE(before.is_object() && after.is_object());
  ASSERT_EQ(before["runs"][0]["results"].size(), 3u);
  // Shows that the positions did move; equal fingerprints would prove nothing otherwise.
  EXPECT_NE(before["runs"][0]["results"][0]["locations"],
            after["runs"][0]["results"][0]["locations"]);
  EXPECT_EQ(fingerprints(before), fingerprints(after));
  const std::vector<std::string> list = fingerprints(before);
  // A set drops duplicates, so equal sizes mean that no two fingerprints are alike.
  EXPECT_EQ(std::set<std::string>(list.begin(), list.end()).size(), list.size())
      << "two identical findings have fingerprints of their own";
}

// The log carries the entire rule table, even for a document as small as <D/>, so a reader of the
// log can show a rule's texts without the tool. Each entry is looked up by its id and compared
// with the table: the level with the severity, the help texts with the reason and the fix.
TEST(VqmLintCommandTest, SarifDescribesTheToolAndEachRuleForCodeScanning) {
  const Json log = SarifOf("<D/>");
  ASSERT_TRUE(log.is_object());
  const Json& driver = log["runs"][0]["tool"]["driver"];
  EXPECT_EQ(driver["name"], "vqm lint");
  EXPECT_FALSE(driver["version"].get<std::string>().empty());
  EXPECT_THAT(driver["informationUri"].get<std::string>(), ::testing::StartsWith("file://"));
  ASSERT_EQ(driver["rules"].size(), std::size(VqmLintRules::kRules));
  for (const Json& rule : driver["rules"]) {
    SCOPED_TRACE(rule.dump());
    const VqmLintRules::Rule* entry = VqmLintRules::Find(rule["id"].get<std::string>());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(rule["defaultConfiguration"]["level"], std::string(entry->severity));
    EXPECT_THAT(rule["fullDescription"]["text"].get<std::string>(),
                HasSubstr(std::string(entry->why)));
    EXPECT_THAT(rule["help"]["markdown"].get<std::string>(), HasSubstr(std::string(entry->fix)));
    EXPECT_THAT(rule["help"]["text"].get<std::string>(), HasSubstr(std::string(entry->why)));
    // The address ends in the rule's name as an anchor, so renaming a rule changes its link into
    // lint-rules.md too.
    EXPECT_EQ(rule["helpUri"], driver["informationUri"].get<std::string>() + "lint-rules.md#" +
                                   std::string(entry->name));
  }
}

TEST(VqmLintCommandTest, ASuppressionSilencesItsRulesOnTheNextElementOrTheFile) {
  static const struct {
    const char* text;
    std::vector<std::string> rules;  // what remains
  } kCases[] = {
      {"<D>\n<!-- vqm-lint: disable=unknown-element -->\n<Wrapper><Parm/></Wrapper>\n<Parm/>\n</D>",
       {"unknown-element 4"}},
      {"<D>\n<!-- vqm-lint: disable=unknown-attribute,range-order -->\n"
       "<Param Name=\"A\" Type=\"Int\" Range=\"9-1\" X=\"1\"/>\n<Param Name=\"B\" Type=\"Int\" "
       "Range=\"9-1\"/>\n</D>",
       {"range-order 4"}},
      {"<D>\n<Parm/>\n<!-- vqm-lint: disable-file=unknown-element -->\n<Parm/>\n</D>", {}},
      {"<D>\n<!-- vqm-lint: disable=unknown-element,no-such-rule -->\n<Parm/>\n</D>",
       {"unknown-rule 2"}},
      {"<D>\n<!-- vqm-lint: enable=unknown-element -->\n<Parm/>\n</D>",
       {"unknown-rule 2", "unknown-element 3"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.text);
    const VqmTestProcess::Result run = LintText(c.text, {"--format", "json"});
    std::vector<std::string> rules;
    const Json document = Json::parse(run.out);
    for (const Json& finding : document["findings"]) {
      rules.push_back(finding["rule"].get<std::string>() + " " +
                      std::to_string(finding["line"].get<int>()));
    }
    EXPECT_EQ(rules, c.rules);
  }
}

// Alone on its line, a useless suppression goes with the line: 2:1-3:1 reaches from column 1 past
// the line break, and the replacing text is empty, hence the blank that ends the expected string.
// Beside an element only the comment's 34 characters go, 2:1-2:35. With one rule of two in use,
// the comment is rewritten with that rule. An empty list means that the suppression was of use, if
// only in one situation, or that the finding was itself silenced.
TEST(VqmLintCommandTest, ASuppressionThatSilencesNothingIsAFindingWithTheFixThatRemovesIt) {
  static const struct {
    const char* label;
    const char* text;
    // Each unused-suppression finding: "LINE:COLUMN-ENDLINE:ENDCOLUMN TEXT" of its suggestion,
    // which removes the comment's lines when nothing else stands on them.
    std::vector<std::string> unused;
  } kCases[] = {
      {"an element that needs none",
       "<D>\n  <!-- vqm-lint: disable=unknown-element -->\n  <Param Name=\"A\" "
       "Type=\"Int\"/>\n</D>",
       {"2:1-3:1 "}},
      {"beside an element on its line",
       "<D>\n<!-- vqm-lint: disable=boolean --><Param Name=\"A\" Type=\"Int\"/>\n</D>",
       {"2:1-2:35 "}},
      {"one rule of two used",
       "<D>\n<!-- vqm-lint: disable=unknown-element,range-order -->\n<Parm/>\n</D>",
       {"2:1-2:55 <!-- vqm-lint: disable=unknown-element -->"}},
      {"over two lines, before no element",
       "<D>\n<Parm/>\n<!-- vqm-lint: disable=unknown-element\n  -->\n</D>",
       {"3:1-5:1 "}},
      {"the file, for a rule nothing breaks",
       "<D>\n<!-- vqm-lint: disable-file=boolean -->\n</D>",
       {"2:1-3:1 "}},
      {"the file, for a rule of the reading",
       "<D>\n<!-- vqm-lint: disable-file=undefined-param -->\n<HideParam Name=\"A\"/>\n</D>",
       {}},
      {"a value judged by the reading, for the file",
       "<D>\n<!-- vqm-lint: disable-file=preset-value -->\n<Param Name=\"A\" Type=\"Int\"/>\n"
       "<PresetDef Name=\"Low\" A=\"8px\"/>\n</D>",
       {}},
      {"a name declared nowhere, for the file",
       "<D>\n<!-- vqm-lint: disable-file=undeclared-name -->\n"
       "<ForceParamValue Name=\"Nope\" Value=\"1\"/>\n</D>",
       {}},
      {"used in one situation only",
       "<D>\n<GPUGroup GPUVendors=\"intel\">\n<!-- vqm-lint: disable=undefined-param -->\n"
       "<HideParam Name=\"A\"/>\n</GPUGroup>\n</D>",
       {}},
      {"used in one situation only, for the file",
       "<D>\n<!-- vqm-lint: disable-file=undeclared-name -->\n<GPUGroup GPUVendors=\"nvidia\">\n"
       "<ForceParamValue Name=\"Nope\" Value=\"1\"/>\n</GPUGroup>\n</D>",
       {}},
      {"silenced itself",
       "<D>\n<!-- vqm-lint: disable-file=unused-suppression -->\n"
       "<!-- vqm-lint: disable=boolean -->\n<Param Name=\"A\" Type=\"Int\"/>\n</D>",
       {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.label);
    const Json document = Json::parse(LintText(c.text, {"--format", "json"}).out, nullptr, false);
    ASSERT_TRUE(document.is_object());
    std::vector<std::string> unused;
    for (const Json& finding : document["findings"]) {
      if (finding["rule"] != "unused-suppression") continue;
      const Json& fix = finding["suggestion"];
      EXPECT_EQ(finding["line"], fix["line"]);
      unused.push_back(
          std::to_string(fix["line"].get<int>()) + ":" + std::to_string(fix["column"].get<int>()) +
          "-" + std::to_string(fix["endLine"].get<int>()) + ":" +
          std::to_string(fix["endColumn"].get<int>()) + " " + fix["text"].get<std::string>());
    }
    EXPECT_EQ(unused, c.unused) << document.dump(1);
  }
  // Read in one situation, a suppression may be used in another.
  const VqmTestProcess::Result one =
      LintText("<D>\n<!-- vqm-lint: disable=boolean -->\n<Param Name=\"A\" Type=\"Bool\"/>\n</D>",
               {"--format", "json", "--gpu-vendor-id", "0x8086"});
  // The first rows show that such a comment is reported when all situations are read; with a
  // vendor given, that finding must be absent.
  EXPECT_THAT(RulesOf(one), IsEmpty());
}

// The same text under three names. The standard name brings three readings and the GI name one, as
// the summaries show. Without --name the findings carry "<stdin>", and the position is still 2:12,
// where Name begins after "<HideParam ".
TEST(VqmLintCommandTest, StandardInputIsReadByTheRenderModesOfItsName) {
  const std::string text = "<D>\n<HideParam Name=\"A\"/>\n</D>";
  const VqmTestProcess::Result standard = LintText(text);
  EXPECT_THAT(standard.out, HasSubstr("VisQualityPresetDefinition.xml:2:12: error:"));
  EXPECT_EQ(standard.err, "vqm: lint: 1 error, 0 warnings in 3 situations\n")
      << "static, dynamic and vr read it";
  const VqmTestProcess::Result gi = LintText(text, {}, "VisQualityGIPresetDefinition.xml");
  EXPECT_EQ(gi.err, "vqm: lint: 1 error, 0 warnings in 1 situation\n");
  const VqmTestProcess::Result unnamed = VqmTestProcess::RunWithInput({"lint", "-"}, text);
  EXPECT_THAT(unnamed.out, ::testing::StartsWith("<stdin>:2:12: error:"));
}

// What lint writes on a terminal: its standard output is a pseudo-terminal.
std::string LintOnTerminal(const std::vector<std::string>& extraEnvironment,
                           const std::vector<std::string>& options = {}) {
  // Lint writes to the child end and the test reads from the terminal end. A pipe would not do,
  // because lint asks isatty about its standard output.
  int terminal = -1, child = -1;
  if (openpty(&terminal, &child, nullptr, nullptr, nullptr) != 0) return "no terminal";
  std::vector<std::string> words = VqmTestProcess::FixtureArgs("lint", {Lint("warnings.xml")});
  words.insert(words.end(), options.begin(), options.end());
  words.insert(words.begin(), VQM_EXECUTABLE);
  // The environment consists of the row's entries and the four variables below, so a NO_COLOR or
  // TERM set for the test run cannot decide the result. PATH and LD_LIBRARY_PATH are passed on for
  // finding programs and libraries, the other two for the settings of the sanitizers.
  std::vector<std::string> environment = extraEnvironment;
  for (const char* name : {"PATH", "LD_LIBRARY_PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);
  }
  // These arrays hold pointers into words and environment, which must not change until posix_spawn
  // has returned. Both have to end with a null pointer, which marks their length.
  std::vector<char*> argv, envp;
  for (std::string& word : words) argv.push_back(word.data());
  for (std::string& entry : environment) envp.push_back(entry.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, child, STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, terminal);
  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, VQM_EXECUTABLE, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The test's own copy of the child's side must be closed before the reading: while it is open
  // the terminal still has a possible writer, and read would go on waiting after lint has ended.
  close(child);
  std::string out;
  char buffer[4096];
  // The terminal's end reads until the child's side is closed (then EIO).
  for (ssize_t n; spawned == 0 && (n = read(terminal, buffer, sizeof buffer)) > 0;) {
    out.append(buffer, static_cast<std::size_t>(n));
  }
  close(terminal);
  // Waited for only after the output has been read. A terminal buffers little, so with the order
  // reversed lint could block on a long report while the test waits for its end.
  if (spawned == 0) waitpid(pid, nullptr, 0);
  return out;
}

// auto asks for three things together: a terminal, no NO_COLOR with a value, and a TERM other than
// "dumb". The first row has no TERM at all and is still coloured. An explicit always or never wins
// over what auto would choose, and --color=auto behaves as the default.
TEST(VqmLintCommandTest, ColourOnATerminalUnlessNoColourOrADumbTerminalOrAsked) {
  static const struct {
    std::vector<std::string> environment;
    std::vector<std::string> options;
    bool colour;
  } kCases[] = {
      {{}, {}, true},
      {{"TERM=xterm", "NO_COLOR="}, {}, true},  // an empty NO_COLOR asks for nothing
      {{"NO_COLOR=1"}, {}, false},
      {{"TERM=dumb"}, {}, false},
      {{}, {"--color=never"}, false},
      {{"NO_COLOR=1"}, {"--color", "always"}, true},
      {{"TERM=dumb"}, {"--color=auto"}, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.environment) + ::testing::PrintToString(c.options));
    const std::string out = LintOnTerminal(c.environment, c.options);
    // Checked in each row, so that a run that wrote nothing, or the text "no terminal", does not
    // pass for output without colour.
    EXPECT_THAT(out, HasSubstr("warning:"));
    if (c.colour) {
      // The first sequence switches to bold and the one below back to normal, so the second
      // pattern shows that the colour ends right after the severity.
      EXPECT_THAT(out, HasSubstr("\033[1m"));
      EXPECT_THAT(out, HasSubstr("warning:\033[0m"));
    } else {
      EXPECT_EQ(out.find('\033'), std::string::npos);
    }
  }
  EXPECT_EQ(LintText("<D><Parm/></D>").out.find('\033'), std::string::npos) << "not a terminal";
  EXPECT_THAT(LintText("<D><Parm/></D>", {"--color=always"}).out, HasSubstr("\033[1m"));
}

// A folder of its own for a test, holding ".git" so that no configuration above it is found;
// removed at its end.
class VqmLintFolderTest : public ::testing::Test {
 protected:
  // mkdtemp writes the chosen name over the X's at the end, hence the writable data(). _root is
  // set only after that has worked, because TearDown removes _root with all that is in it.
  void SetUp() override {
    std::string folder =
        (std::filesystem::temp_directory_path() / "vqm-lint-folder-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    _root = folder;
    std::filesystem::create_directories(_root / ".git");
  }
  void TearDown() override { std::filesystem::remove_all(_root); }

  // Writes text into the file at relative, making its folders; returns its path.
  std::string Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path path = _root / relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // when the test starts the tool.
    std::ofstream(path) << text;
    return path.string();
  }

  std::filesystem::path _root;
};

// The findings of a JSON document, "RULE SEVERITY" each.
std::vector<std::string> RulesAndSeverities(const std::string& json) {
  const Json document = Json::parse(json, nullptr, false);
  std::vector<std::string> found;
  // Output that is no document becomes the single entry, so the failed comparison prints what lint
  // wrote.
  if (!document.is_object()) return {"no document: " + json};
  for (const Json& finding : document["findings"]) {
    found.push_back(finding["rule"].get<std::string>() + " " +
                    finding["severity"].get<std::string>());
  }
  return found;
}

// The fixture gives one range-syntax and one boolean warning. The configuration raises boolean to
// an error, hence status 2 without options. An option wins over it: --severity sets boolean back,
// for status 0. --select leaves out what it does not name, so --strict sees one warning and gives
// 1. With both rules ignored, by the option repeated, nothing remains and even --strict gives 0.
TEST_F(VqmLintFolderTest, TheConfigurationFoundAboveAndTheOptionsChooseRulesAndTheStatus) {
  // Written to the top folder while the document goes into defs, so it is found only by searching
  // upwards.
  Write("vqm-lint.json", R"({"severity": {"boolean": "error"}})");
  const std::string file =
      Write("defs/VisQualityPresetDefinition.xml", VqmTestProcess::ReadFile(Lint("warnings.xml")));
  static const struct {
    std::vector<std::string> options;
    int status;
    std::vector<std::string> findings;
  } kCases[] = {
      {{}, 2, {"range-syntax warning", "boolean error"}},
      {{"--severity", "boolean=warning"}, 0, {"range-syntax warning", "boolean warning"}},
      {{"--severity=boolean=warning,range-syntax=error"},
       2,
       {"range-syntax error", "boolean warning"}},
      {{"--select", "range-syntax", "--strict"}, 1, {"range-syntax warning"}},
      {{"--ignore", "range-syntax", "--ignore", "boolean", "--strict"}, 0, {}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.options));
    std::vector<std::string> args = {file, "--format", "json"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const VqmTestProcess::Result run =
        VqmTestProcess::Run(VqmTestProcess::FixtureArgs("lint", args));
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_EQ(RulesAndSeverities(run.out), c.findings);
  }
  const VqmTestProcess::Result unknown =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("lint", {file, "--ignore", "bolean"}));
  EXPECT_EQ(unknown.status, VqmExitStatus::kUnusable);
  EXPECT_THAT(unknown.out, IsEmpty());
  EXPECT_THAT(unknown.err,
              HasSubstr("--ignore: unknown rule \"bolean\" (did you mean \"boolean\"?)"));
  // The missing "}" makes this file malformed. It lies nearer to the document than the first one,
  // and the error has to name its path. It is written only now because the rows above need the
  // valid configuration to be the one in force.
  const std::string broken = Write("defs/vqm-lint.json", "{\"select\": [\"boolean\"]");
  const VqmTestProcess::Result malformed =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("lint", {file}));
  EXPECT_EQ(malformed.status, VqmExitStatus::kUnusable);
  EXPECT_THAT(malformed.out, IsEmpty());
  EXPECT_THAT(malformed.err, HasSubstr("configuration " + broken + ": malformed JSON"));
}

// A folder stands for the files in it that have a definition file's name: notes.xml has a mistake
// too, but gives no line. The files come in the order of the list of names, not of the alphabet,
// which would put the GI file first. The summary adds up both files, with three situations for the
// first and one for the GI file.
TEST_F(VqmLintFolderTest, AFolderIsLintedAsTheDefinitionFilesInIt) {
  Write("defs/VisQualityPresetDefinition.xml", VqmTestProcess::ReadFile(Lint("warnings.xml")));
  Write("defs/VisQualityGIPresetDefinition.xml", "<D>\n<Parm/>\n</D>\n");
  Write("defs/notes.xml", "<D>\n<Parm/>\n</D>\n");
  const std::string folder = (_root / "defs").string();
  const VqmTestProcess::Result run =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("lint", {folder}));
  EXPECT_EQ(run.status, 2) << "the worst of both files";
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 3u) << run.out;
  EXPECT_THAT(lines[0], ::testing::StartsWith(folder + "/VisQualityPresetDefinition.xml:4:40: "));
  EXPECT_THAT(lines[1], ::testing::StartsWith(folder + "/VisQualityPresetDefinition.xml:4:50: "));
  EXPECT_THAT(lines[2], ::testing::StartsWith(folder + "/VisQualityGIPresetDefinition.xml:2:1: "));
  EXPECT_EQ(run.err, "vqm: lint: 1 error, 2 warnings in 4 situations\n");

  Write("other/notes.xml", "<D/>");
  std::filesystem::create_directories(_root / "empty");
  static const struct {
    const char* folder;
    const char* error;
  } kRefused[] = {
      {"other",
       " holds no definition file; the definition files are named "
       "VisQualityPresetDefinition.xml, VisQualityGIPresetDefinition.xml"},
      {"empty", " is empty; the definition files are named"},
  };
  for (const auto& c : kRefused) {
    const std::string path = (_root / c.folder).string();
    // The good folder comes first, yet nothing of it is printed: all folders are expanded before
    // the first file is linted.
    const VqmTestProcess::Result refused =
        VqmTestProcess::Run(VqmTestProcess::FixtureArgs("lint", {folder, path}));
    EXPECT_EQ(refused.status, VqmExitStatus::kUnusable);
    EXPECT_THAT(refused.out, IsEmpty());
    EXPECT_THAT(refused.err, HasSubstr("lint: the folder " + path + c.error));
  }
}

}  // namespace
