/*
 * Runs "vqm check" on the fixture definitions and examines both forms of its result, the JSON
 * document and the text for people. Most tests go through FixtureJson, which yields the parsed
 * document, and use Find to pick a value by name; tests of wording or exit status run the process
 * directly. Two argument lists, kOverridden and kSetOnLow, are shared by several tests, so a
 * change to either shifts the expected steps in all of them. The expected numbers depend on the
 * fixture definitions and settings.
 */
#include "VqmCheckCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "VqmExitStatus.h"
#include "VqmTestJson_testing.h"
#include "VqmTestProcess_testing.h"
#include "ZULTemporaryFolder_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::MatchesRegex;
using ::testing::SizeIs;

// The steps of a value as "step value" texts, "forced" with its override.
std::vector<std::string> Steps(const Json& value) {
  std::vector<std::string> steps;
  for (const Json& step : value["steps"]) {
    std::string text = step["step"];
    // A value forced under "" has an empty override and reads "forced() true", while one from the
    // application reads "forced(Review) 2".
    if (step.contains("override")) text += "(" + step["override"].get<std::string>() + ")";
    steps.push_back(text + " " + step["value"].get<std::string>());
  }
  return steps;
}

// Brings preset, store overrides from the settings file and forced values together in one run.
const std::vector<std::string> kOverridden = {
    "--preset", "High", "--app", "Review", "--settings", VqmTestProcess::Fixture("settings.json")};
// Pairs a declared parameter whose value gets corrected, 20 to 16, with a name that render mode
// static does not declare.
const std::vector<std::string> kSetOnLow = {
    "--preset", "Low", "--set", "CullMinPixelSize=20", "--set", "DLSSMode=DLAA"};

TEST(VqmCheckCommandTest, EachValueComesWithTheStepsThatWroteItInTheOrderThatWins) {
  static const struct {
    // Points to one of the shared lists above, so the many cases need no copies of them.
    const std::vector<std::string>* extra;
    const char* name;
    const char* value;
    std::vector<std::string> steps;
  } kCases[] = {
      {&kOverridden, "AAFactor", "2", {"preset 4", "store override 8", "forced(Review) 2"}},
      {&kOverridden, "Shadows", "true", {"preset false", "store override false", "forced() true"}},
      {&kOverridden, "CullMinPixelSize", "16", {"preset 40", "corrected 16"}},
      {&kOverridden, "LODQuality", "1.5", {"preset 1.5"}},
      {&kOverridden,
       "TranspMode",
       "WeightedAverage",
       {"preset WeightedAverage", "store override WeightedAverage"}},
      {&kSetOnLow, "AAFactor", "None", {"preset None"}},
      {&kSetOnLow, "CullMinPixelSize", "16", {"preset 8", "set 20", "corrected 16"}},
      {&kSetOnLow, "LODQuality", "0.5", {"preset 0.5"}},
      {&kSetOnLow, "DLSSMode", "None", {"set DLAA", "disabled value None"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The command is run anew for each case, so no case depends on another.
    Json value = Find(FixtureJson("check", *c.extra)["values"], c.name);
    EXPECT_EQ(value["value"], c.value);
    EXPECT_THAT(Steps(value), ElementsAreArray(c.steps));
  }
}

TEST(VqmCheckCommandTest, CorrectionsKeepTheOldValueAndRulesThatHoldAreNamed) {
  Json values = FixtureJson("check", kSetOnLow)["values"];
  // Index 2 is the correction that follows "preset 8" and "set 20", so the old value is the one
  // from --set and not the preset's.
  EXPECT_EQ(Find(values, "CullMinPixelSize")["steps"][2]["was"], "20");
  // DLSSMode has no preset step, so its disabled value is already at index 1.
  EXPECT_EQ(Find(values, "DLSSMode")["steps"][1]["was"], "DLAA");
  EXPECT_FALSE(Find(values, "DLSSMode")["declared"].get<bool>());
  EXPECT_FALSE(Find(values, "DLSSMode")["acceptable"].get<bool>());
  EXPECT_TRUE(Find(values, "AAFactor")["acceptable"].get<bool>());
  // The rule holds because preset Low leaves AAFactor at "None". Comparing the whole object also
  // fixes the operator and the modifier.
  EXPECT_EQ(Find(values, "UseAAOnSSAO")["rule"], Json::parse(R"({"modifier": "disable",
                            "conditions": [{"param": "AAFactor", "op": "=", "value": "None"}]})"));
  // The key is absent, not null, when no rule holds.
  EXPECT_FALSE(Find(values, "CullMinPixelSize").contains("rule"));
}

TEST(VqmCheckCommandTest, TextShowsEachValueWithItsSource) {
  // The lines are regular expressions that have to match a whole output line: real parentheses are
  // escaped, and " +" stands for column padding of any width. Leading spaces are literal, so they
  // check the nesting under the group headings.
  static const struct {
    const std::vector<std::string>* extra;
    const char* line;
  } kCases[] = {
      {&kOverridden,
       "Quality record of render mode static from preset High \\(4\\), application "
       "Review"},
      {&kOverridden, "  AntiAliasing"},
      {&kOverridden, "    AAFactor +2 +forced under Review \\(was 8\\)"},
      {&kOverridden, "  Shadows +true +forced \\(was false\\)"},
      {&kOverridden, "    CullMinPixelSize +16 +corrected by the value check \\(was 40\\)"},
      {&kOverridden, "  TranspMode +WeightedAverage +store override"},
      {&kSetOnLow, "    UseAAOnSSAO +false +preset; disabled by rule AAFactor=None"},
      {&kSetOnLow, "  \\(not parameters of this render mode\\)"},
      {&kSetOnLow, "    DLSSMode +None +disabled value \\(was DLAA\\)"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    VqmTestProcess::Result run =
        VqmTestProcess::Run(VqmTestProcess::FixtureArgs("check", *c.extra));
    // Puts the program's own message into the failure and stops before a useless comparison of
    // lines.
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(Lines(run.out), Contains(MatchesRegex(c.line)));
  }
}

TEST(VqmCheckCommandTest, TheViewerReceivesTheQualityOfItsRenderMode) {
  // Static and dynamic set one quality each, vr sets both and gi neither. The notification, the
  // redraw and the SetCurrentQuality call are expected in every mode, also where no quality is
  // set.
  static const struct {
    const char* mode;
    int modeNumber;
    bool staticSet;
    bool dynamicSet;
    bool inVirtualReality;
  } kCases[] = {
      {"static", 1, true, false, false},
      {"dynamic", 2, false, true, false},
      {"vr", 3, true, true, true},
      {"gi", 4, false, false, false},
  };
  const Json lowQuality = {{"value", 0.5}, {"level", 8}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.mode);
    Json viewer = FixtureJson("check", {"--mode", c.mode, "--preset", "Low"})["viewer"];
    EXPECT_EQ(viewer["inVirtualReality"], c.inVirtualReality);
    // Json() is null, which the document holds for a quality that the tools never set.
    EXPECT_EQ(viewer["staticQuality"], c.staticSet ? lowQuality : Json());
    EXPECT_EQ(viewer["dynamicQuality"], c.dynamicSet ? lowQuality : Json());
    EXPECT_EQ(viewer["notifications"], Json({"VIEWER_QUALITY_CHANGED"}));
    EXPECT_EQ(viewer["redraws"], 1);
    EXPECT_THAT(viewer["calls"],
                Contains("SetCurrentQuality(" + std::to_string(c.modeNumber) + ", 2, 1)"));
  }
}

TEST(VqmCheckCommandTest, StaticToolsPushShadowsAndTransparency) {
  Json viewer = FixtureJson("check", {"--preset", "High", "--set", "Shadows=false"})["viewer"];
  // Shadows=false was given with --set, yet the viewer gets true: the fixture forces Shadows under
  // "", and forced values win over those of the record's start.
  EXPECT_EQ(viewer["shadows"]["enabled"], true);
  EXPECT_EQ(viewer["transparencyMode"], 2);
  EXPECT_EQ(viewer["updatePassAlgoFlag"], 1);
  // Checks the call itself as well, since the mode alone would not show that the tools had pushed
  // it.
  EXPECT_THAT(viewer["calls"], Contains("SetTransparencyInfo(2)"));
}

TEST(VqmCheckCommandTest, RecordErrorsGiveOneMessageAndNoOutput) {
  // The first three names are unknown: "Lowest" gets no suggestion, "high" differs from High in
  // case only and "Hihg" has two letters swapped. Draft is a known name without a definition in
  // mode static, which gives another message with its number. The last case shows that the list of
  // defined presets follows the render mode.
  static const struct {
    std::vector<std::string> extra;
    const char* message;
  } kCases[] = {
      {{"--preset", "Lowest"},
       "vqm: --preset: unknown preset \"Lowest\"; known: Low, High, Settings, Custom, Default, "
       "Compatibility\n"},
      {{"--preset", "high"},
       "vqm: --preset: unknown preset \"high\" (did you mean \"High\"?); known: Low, High, "
       "Settings, Custom, Default, Compatibility\n"},
      {{"--preset", "Hihg"},
       "vqm: --preset: unknown preset \"Hihg\" (did you mean \"High\"?); known: Low, High, "
       "Settings, Custom, Default, Compatibility\n"},
      {{"--preset", "Draft"},
       "vqm: preset Draft (1) is not defined in render mode static; defined: Low, High, Settings, "
       "Custom, Default, Compatibility\n"},
      {{"--preset", "Low", "--set", "=1"}, "vqm: --set: expected PARAM=VALUE, got \"=1\"\n"},
      {{"--mode", "gi", "--preset", "High"},
       "vqm: preset High (4) is not defined in render mode gi; defined: Low, Custom\n"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    VqmTestProcess::Result run = VqmTestProcess::Run(VqmTestProcess::FixtureArgs("check", c.extra));
    EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
    // Nothing may be printed when the record cannot be built, so that a caller never takes a
    // partial document for a result.
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, c.message);
  }
}

TEST(VqmCheckCommandTest, ValuesThatTheLibraryWouldNotTakeAsMeantAreWarnedAbout) {
  // The first five cases concern declared parameters whose text stays in the record unchanged; the
  // last two concern a misspelled parameter and a misspelled application. Each is built to give
  // exactly one warning.
  static const struct {
    std::vector<std::string> extra;
    const char* subject;
    const char* message;
  } kCases[] = {
      {{"--set", "CullMinPixelSize=abc"},
       "CullMinPixelSize",
       "\"abc\" is not a number; the value check reads it as 0 and keeps it"},
      {{"--set", "CullMinPixelSize= 4"},
       "CullMinPixelSize",
       "\" 4\" has blanks at its ends, which the value keeps (a comparison with \"4\" does not "
       "hold for it); the value check reads it as 4 and keeps it"},
      {{"--set", "CullMinPixelSize=4.5"},
       "CullMinPixelSize",
       "\"4.5\" is not a whole number; the value check reads it as 4 and keeps it"},
      {{"--set", "LODQuality=5"},
       "LODQuality",
       "\"5\" is outside the range 0.25-2; the value check keeps it"},
      {{"--locale", "de_DE.UTF-8", "--set", "LODQuality=0.5"},
       "LODQuality",
       "\"0.5\" is written with \".\" where the decimal separator of the locale \"de_DE.UTF-8\" is "
       "\",\" (\"0,5\"); "
       "the value check reads it as 0 and keeps it"},
      {{"--set", "AAFactr=2"},
       "AAFactr",
       "no parameter of render mode static is named \"AAFactr\" (did you mean \"AAFactor\"?); "
       "ApplyParamConditions gave it its disabled value \"\""},
      {{"--app", "review"},
       "--app",
       "the definition file defines no application override \"review\" (did you mean "
       "\"Review\"?); it defines Review; the base presets and forced values apply"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    // Every case starts from preset Low, and its own arguments follow. In the locale case the
    // preset's LODQuality is given again with --set, and only the last given value is judged, so
    // one warning comes out and not two.
    std::vector<std::string> extra = {"--preset", "Low"};
    extra.insert(extra.end(), c.extra.begin(), c.extra.end());
    const Json warnings = FixtureJson("check", extra)["warnings"];
    // Has to stop the case on failure, because warnings[0] is read below.
    ASSERT_THAT(warnings, SizeIs(1));
    EXPECT_EQ(warnings[0]["subject"], c.subject);
    EXPECT_EQ(warnings[0]["message"], c.message);
    VqmTestProcess::Result text = VqmTestProcess::Run(VqmTestProcess::FixtureArgs("check", extra));
    // These values come from the command line, so there is no "(preset)" between the value and the
    // colon.
    EXPECT_THAT(Lines(text.out),
                Contains(std::string("warning: ") + c.subject + "=" +
                         warnings[0]["value"].get<std::string>() + ": " + c.message));
  }
  // Values that the library takes as meant, or corrects, say nothing more.
  EXPECT_THAT(FixtureJson("check", {"--preset", "Low", "--set", "CullMinPixelSize=40", "--set",
                                    "LODQuality=1.5", "--app", "Review"})["warnings"],
              SizeIs(0));
}

TEST(VqmCheckCommandTest, NumbersOfThePresetThatTheToolsKeepAreWarnedAboutToo) {
  // A folder of its own keeps the faulty preset out of the shared fixtures, where it would add a
  // warning to the other tests.
  const ZULTemporaryFolder folder("vqm-check-preset-warnings");
  const std::string dir = folder.Path().string();
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before the command reads it.
  std::ofstream(folder / "VisQualityPresetDefinition.xml")
      << "<Defs><Param Name=\"LODQuality\" Type=\"RealSlider\" Range=\"0.25-2\"/>"
         "<PresetDef Name=\"Low\" LODQuality=\"5\"/></Defs>";
  const std::vector<std::string> args = {"--graphic-path", dir, "--preset", "Low"};
  const Json warnings = FixtureJson("check", args)["warnings"];
  // The whole array is compared, so a second warning would fail the test too. Its source is
  // "preset", as nothing was given with --set.
  EXPECT_EQ(warnings, Json::parse(R"([{"subject": "LODQuality", "value": "5", "source": "preset",
      "message": "\"5\" is outside the range 0.25-2; the value check keeps it"}])"));
  VqmTestProcess::Result text = VqmTestProcess::Run(VqmTestProcess::FixtureArgs("check", args));
  // Here the text does carry "(preset)", which tells the user that the value comes from the
  // definition file.
  EXPECT_THAT(VqmTestProcess::Lines(text.out),
              Contains("warning: LODQuality=5 (preset): \"5\" is outside the range 0.25-2; the "
                       "value check keeps it"));
}

}  // namespace
