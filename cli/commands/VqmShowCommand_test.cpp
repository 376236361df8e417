/*
 * Runs the show command on the test fixture and checks both forms of its output: the text, split
 * into lines, and the JSON document, looked up by key. Most text expectations are regular
 * expressions with " +" between columns, so a column may grow wider without breaking them, while
 * words, marks and indentation are fixed. The JSON tests compare exact values and orders. Names,
 * ids and values come from the fixture's definitions, so a change there has to be carried into
 * these expectations. Each test starts from its own run of the command.
 */
#include "VqmShowCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "VqmTestJson_testing.h"
#include "VqmTestProcess_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

TEST(VqmShowCommandTest, TextGroupsTheTreeAndListsPresetsRulesAndForcedValues) {
  VqmTestProcess::Result run = VqmTestProcess::Run(VqmTestProcess::FixtureArgs("show"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  std::vector<std::string> lines = Lines(run.out);
  // Adjacent literals with no comma between them join into one pattern, as in the "left out" line;
  // a comma forgotten elsewhere would fuse two expectations. AAFactor is expected twice: in the
  // tree with its raw values None;2;4;8, and in the display texts, where None reads Off and the
  // row for 2 leaves the name column blank.
  static const char* const kLines[] = {
      "Render mode +static \\(VisQualityToolsStatic, VisQualityPresetDefinition.xml\\)",
      "GPU +testdevice, vendor \"\"",
      "  AntiAliasing +Group +expanded",
      "    AAFactor +Enum +None;2;4;8",
      "    UseAAOnSSAO +Bool +hidden",
      "  Detail +Group",
      "    CullMinPixelSize +Int +0-16 +1-8",
      "    LODQuality +RealSlider +0.25-2 +0-0 +merged with presets",
      "  TranspMode +Enum +ScreenDoor;WeightedAverage;OrderIndependant",
      "  Shadows +Bool +link HideAndStretch",
      "  AAFactor +None +Off",
      "  +2 +2×",
      "  TranspMode +ScreenDoor +ScreenDoor",
      " +WeightedAverage +Weighted Average",
      "  High \\(4\\)",
      "    CullMinPixelSize +40",
      "  \\(values of names that are no parameters left out: \"\", .*BasePreset, .*Name.*; "
      "--all-values shows them\\)",
      "  UseAAOnSSAO +disable +AAFactor=None",
      "  CullMinPixelSize +hide +Shadows=false;TranspMode!=ScreenDoor",
      "  Shadows +true +\\(base\\)",
  };
  // MatchesRegex has to match a whole line, so the leading spaces check the nesting. Contains
  // ignores the order of the lines and any further ones.
  for (const char* line : kLines) EXPECT_THAT(lines, Contains(MatchesRegex(line))) << line;
}

// The mark gives a value in parentheses only if there is one: Shadows reads "disabled (false)",
// while LODQuality in dynamic mode reads plain "disabled". Further marks follow after a comma.
TEST(VqmShowCommandTest, ADisabledParameterShowsItsDisabledValueWhenItHasOne) {
  static const struct {
    std::vector<std::string> extra;
    const char* line;
  } kCases[] = {
      {{"--env", "VQM_TEST_NO_SHADOWS=1"},
       "  Shadows +Bool +disabled \\(false\\), link HideAndStretch"},
      {{"--mode", "dynamic"},
       "    LODQuality +RealSlider +0.25-2 +0-0 +disabled, merged with presets"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    VqmTestProcess::Result run = VqmTestProcess::Run(VqmTestProcess::FixtureArgs("show", c.extra));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(Lines(run.out), Contains(MatchesRegex(c.line)));
  }
}

TEST(VqmShowCommandTest, JsonHoldsTheSameDefinitions) {
  Json document = FixtureJson("show");
  std::vector<std::string> keys;
  for (const auto& item : document.items()) keys.push_back(item.key());
  // ordered_json keeps the keys as they were written, so this also fixes the order of the
  // document's sections.
  EXPECT_THAT(keys, ElementsAre("renderMode", "gpu", "parameters", "presets", "rules", "forced"));
  EXPECT_EQ(document["renderMode"], "static");

  std::vector<std::string> names;
  for (const Json& parameter : document["parameters"]) names.push_back(parameter["name"]);
  // The list is flat: a group is an entry of its own ahead of its members, and each member names
  // it under "group". Shadows, at the top level, has "" there.
  EXPECT_THAT(names, ElementsAre("AntiAliasing", "AAFactor", "UseAAOnSSAO", "Detail",
                                 "CullMinPixelSize", "LODQuality", "TranspMode", "Shadows"));
  const Json& parameters = document["parameters"];
  EXPECT_EQ(Find(parameters, "AntiAliasing")["type"], "Group");
  EXPECT_TRUE(Find(parameters, "AntiAliasing")["expanded"].get<bool>());
  EXPECT_EQ(Find(parameters, "AAFactor")["group"], "AntiAliasing");
  // Objects of ordered_json compare equal only with their keys in the same order, so "value" has
  // to be written before "text". The same holds for the ranges, rules and forced values below.
  EXPECT_EQ(Find(parameters, "AAFactor")["values"][1], Json({{"value", "2"}, {"text", "2×"}}));
  EXPECT_EQ(Find(parameters, "CullMinPixelSize")["range"], Json({{"min", 0}, {"max", 16}}));
  EXPECT_EQ(Find(parameters, "CullMinPixelSize")["softRange"], Json({{"min", 1}, {"max", 8}}));
  EXPECT_EQ(Find(parameters, "LODQuality")["range"], Json({{"min", 0.25}, {"max", 2.0}}));
  EXPECT_TRUE(Find(parameters, "LODQuality")["mergedWithPresets"].get<bool>());
  EXPECT_TRUE(Find(parameters, "UseAAOnSSAO")["hidden"].get<bool>());
  EXPECT_EQ(Find(parameters, "Shadows")["link"], "HideAndStretch");
  EXPECT_EQ(Find(parameters, "Shadows")["group"], "");

  std::vector<int> ids;
  for (const Json& preset : document["presets"]) ids.push_back(preset["id"]);
  EXPECT_THAT(ids, ElementsAre(2, 4, 6, 7, 19, 21));
  // Preset values are strings whatever the parameter's type: "4" for an Enum, "false" for a Bool.
  EXPECT_EQ(Find(document["presets"], "High")["values"]["AAFactor"], "4");
  EXPECT_EQ(Find(document["presets"], "High")["values"]["UseAAOnSSAO"], "false");

  EXPECT_EQ(document["rules"], Json::parse(R"([
              {"modifier": "disable",
               "conditions": [{"param": "AAFactor", "op": "=", "value": "None"}],
               "parameter": "UseAAOnSSAO"},
              {"modifier": "hide",
               "conditions": [{"param": "Shadows", "op": "=", "value": "false"},
                              {"param": "TranspMode", "op": "!=", "value": "ScreenDoor"}],
               "parameter": "CullMinPixelSize"}])"));
  // Forced values are keyed by the override that sets them; the key "" stands for the base, which
  // the text shows as "(base)".
  EXPECT_EQ(document["forced"], Json({{"", {{"Shadows", "true"}}}}));
}

TEST(VqmShowCommandTest, ValuesOfNamesThatAreNoParametersShowOnlyWhenAsked) {
  VqmTestProcess::Result all =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("show", {"--all-values"}));
  std::vector<std::string> lines = Lines(all.out);
  EXPECT_THAT(lines, Contains(MatchesRegex("    BasePreset +Low")));
  EXPECT_THAT(lines, Contains(MatchesRegex("    \"\" +High")));
  EXPECT_THAT(lines, Not(Contains(HasSubstr("left out"))));
  // JSON holds these values without --all-values, as only the text leaves them out. The values are
  // copied because the document is a temporary that ends with this statement; a reference into it
  // would dangle.
  const Json high = Find(FixtureJson("show")["presets"], "High")["values"];
  EXPECT_EQ(high["BasePreset"], "Low");
  EXPECT_EQ(high["Name"], "High");
  EXPECT_EQ(high[""], "High");
}

TEST(VqmShowCommandTest, ApplicationOverrideFallsBackOnTheBasePresets) {
  Json document = FixtureJson("show", {"--app", "Review"});
  const Json high = Find(document["presets"], "High");
  EXPECT_EQ(high["override"], "Review");
  EXPECT_EQ(high["values"]["LODQuality"], "1.5");
  EXPECT_EQ(high["values"]["AAFactor"], "4");
  // The fallback works per preset: Review defines High but not Low, so Low still comes from the
  // base with an empty override.
  EXPECT_EQ(Find(document["presets"], "Low")["override"], "");
  // The forced values of Review stand beside those of the base and do not replace them.
  EXPECT_EQ(document["forced"],
            Json({{"", {{"Shadows", "true"}}}, {"Review", {{"AAFactor", "2"}}}}));

  VqmTestProcess::Result run =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("show", {"--app", "Review"}));
  std::vector<std::string> lines = Lines(run.out);
  // These two lines are compared literally, not as patterns, so their parentheses need no escaping
  // and their spaces count exactly.
  EXPECT_THAT(lines, Contains("Presets of Review (else the base presets)"));
  EXPECT_THAT(lines, Contains("  High (4)  [Review]"));
  EXPECT_THAT(lines, Contains(MatchesRegex("  AAFactor +2 +Review")));
}

TEST(VqmShowCommandTest, EachRenderModeKeepsWhatAppliesToIt) {
  static const struct {
    std::vector<std::string> extra;
    const char* parameter;
    bool disabled;
  } kCases[] = {
      {{"--mode", "static"}, "LODQuality", false},
      {{"--mode", "dynamic"}, "LODQuality", true},
      {{"--mode", "vr"}, "LODQuality", false},
      {{"--mode", "gi", "--gpu-vendor-name", "NVIDIA"}, "Denoiser", false},
      {{"--mode", "gi", "--gpu-vendor-name", "AMD"}, "Denoiser", true},
      {{"--mode", "gi", "--gpu-vendor-name", "AMD"}, "StartIteration", true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::PrintToString(c.extra) + " " + c.parameter);
    Json document = FixtureJson("show", c.extra);
    // The mode is read from the second argument, so every case has to begin with "--mode" and its
    // value.
    EXPECT_EQ(document["renderMode"], c.extra[1]);
    // A parameter that does not apply stays in the document, marked as disabled: Denoiser is there
    // for both vendors. The key has to be written when false too, since get<bool> throws on a null
    // value.
    EXPECT_EQ(Find(document["parameters"], c.parameter)["disabled"].get<bool>(), c.disabled);
  }
}

}  // namespace
