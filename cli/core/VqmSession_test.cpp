/*
 * Checks, through runs of the vqm tool, that the options and environment variables reach the
 * library as host state. The first test covers mistakes that must end the command with one
 * message; the next settles which graphic path wins. The other two read the JSON document of the
 * show command and infer from its presets, parameters and GPU whether a setting took effect in
 * time.
 */
#include "VqmSession.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <clocale>
#include <functional>

#include <nlohmann/json.hpp>

#include "VqmExitStatus.h"
#include "VqmTestJson_testing.h"
#include "VqmTestProcess_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// The entry named name of the array entries, or null.
Json Find(const Json& entries, const std::string& key, const Json& value) {
  // Returns a copy, and a null value when nothing matches, which callers test with is_null. The
  // entries are const, so key must be present in those that are looked at.
  for (const Json& entry : entries) {
    if (entry[key] == value) return entry;
  }
  return Json();
}

std::vector<std::string> PresetNames(const Json& document) {
  std::vector<std::string> names;
  for (const Json& preset : document["presets"]) names.push_back(preset["name"]);
  return names;
}

TEST(VqmSessionTest, InputErrorsOfTheHostSetUpGiveOneMessageAndNoOutput) {
  // The fixture root has no definition file directly in it, so as a graphic path it makes the
  // search fail.
  const std::string fixtures = VqmTestProcess::Fixture("");
  static const struct {
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {{"show", "--mode", "static3"},
       "unknown render mode \"static3\" (did you mean \"static\"?); known: static, dynamic, vr, "
       "gi"},
      {{"show", "--graphic-path", fixtures},
       "VisQualityPresetDefinition.xml not found on the graphic path " + fixtures},
      {{"check", "--mode", "gi", "--graphic-path", fixtures + ":" + fixtures + "catalogs"},
       "VisQualityGIPresetDefinition.xml not found on the graphic path"},
      {{"show", "--locale", "xx_NOWHERE.UTF-8"},
       "--locale: the locale \"xx_NOWHERE.UTF-8\" is not available"},
      {{"show", "--env", "=1"}, "--env: expected NAME=VALUE, got \"=1\""},
      {{"gpu", "--env", "UVT_LOG_NAME", "x"}, "--env: expected NAME=VALUE"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    VqmTestProcess::Result run = VqmTestProcess::Run(c.args);
    // All these are mistakes in the input, so they share one status and must leave standard output
    // empty for scripts that read it.
    EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
    EXPECT_EQ(run.out, "");
    // Exactly one line, so a mistake is not reported twice or followed by later errors.
    ASSERT_THAT(Lines(run.err), SizeIs(1));
    EXPECT_THAT(run.err, HasSubstr("vqm: " + c.message));
  }
}

TEST(VqmSessionTest, GraphicPathIsTheOptionElseTheVariableElseTheBundledExamples) {
  const std::string fixture = VqmTestProcess::Fixture("graphic");
  // A folder without definitions. In "option over variable" the run would fail if the variable
  // won, so success shows that the option did.
  const std::string empty = VqmTestProcess::Fixture("");
  static const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> env;
    bool bundled;
  } kCases[] = {
      {"option", {"show", "--json", "--graphic-path", fixture}, {}, false},
      {"variable", {"show", "--json"}, {"ZULGraphicPath=" + fixture}, false},
      {"option over variable",
       {"show", "--json", "--graphic-path", fixture},
       {"ZULGraphicPath=" + empty},
       false},
      {"bundled examples", {"show", "--json"}, {}, true},
      {"bundled examples, gi", {"show", "--json", "--mode", "gi"}, {}, true},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Json document = RunJson(c.args, c.env);
    // The test definitions declare no "SpecularAAMethod"; the bundled ones do, and the bundled
    // global-illumination ones declare "Denoiser".
    bool bundled = !Find(document["parameters"], "name", "SpecularAAMethod").is_null() ||
                   !Find(document["parameters"], "name", "Denoiser").is_null();
    EXPECT_EQ(bundled, c.bundled);
    // Guards the cases that expect false, which an empty parameter list would also satisfy.
    EXPECT_FALSE(document["parameters"].empty());
  }
}

TEST(VqmSessionTest, HostStateIsSetBeforeTheLibraryReadsTheDefinitions) {
  using Check = std::function<void(const Json&)>;
  // Pairs extra arguments with a check of the resulting document. The case without arguments is
  // the baseline: the others show their effect by differing from it, such as "Performance", which
  // appears with manager version 3 and is absent here.
  const std::vector<std::pair<std::vector<std::string>, Check>> kCases = {
      {{"--manager-version", "3"},
       [](const Json& d) { EXPECT_THAT(PresetNames(d), testing::Contains("Performance")); }},
      {{},
       [](const Json& d) {
         EXPECT_THAT(PresetNames(d), testing::Not(testing::Contains("Performance")));
         EXPECT_FALSE(Find(d["parameters"], "name", "TranspMode")["disabled"].get<bool>());
         EXPECT_FALSE(Find(d["parameters"], "name", "LODQuality")["hidden"].get<bool>());
         // The device of a run that names none.
         EXPECT_EQ(d["gpu"], Json({{"name", "testdevice"}, {"vendor", ""}}));
       }},
      {{"--feature", "OIT", "--algo", "RayTracing"},
       [](const Json& d) {
         Json transparency = Find(d["parameters"], "name", "TranspMode");
         // The feature disables a parameter that the baseline leaves enabled, and the algorithm
         // hides LODQuality.
         EXPECT_TRUE(transparency["disabled"].get<bool>());
         EXPECT_EQ(transparency["disabledValue"], "ScreenDoor");
         EXPECT_TRUE(Find(d["parameters"], "name", "LODQuality")["hidden"].get<bool>());
       }},
      {{"--env", "VQM_TEST_NO_SHADOWS="},
       [](const Json& d) {
         // The variable is set to an empty text, which must count as set.
         EXPECT_TRUE(Find(d["parameters"], "name", "Shadows")["disabled"].get<bool>());
       }},
      {{"--gpu-vendor-id", "0x8086"},
       [](const Json& d) {
         // The id is accepted in hexadecimal and turned into a vendor name. It also narrows
         // AAFactor to 2 values, against 4 in the case below that names both device and vendor
         // through variables.
         EXPECT_EQ(d["gpu"]["vendor"], "intel");
         EXPECT_THAT(Find(d["parameters"], "name", "AAFactor")["values"], SizeIs(2));
       }},
      {{"--gpu-name", "NVIDIA T1000 8GB"},
       [](const Json& d) {
         // The device name is reduced to its model: "NVIDIA T1000 8GB" is reported as "t1000".
         EXPECT_EQ(d["gpu"]["name"], "t1000");
         EXPECT_THAT(PresetNames(d), testing::Contains("Ultra"));
       }},
      {{"--gpu-name="},
       [](const Json& d) {
         // "--gpu-name=" and "--gpu-name" followed by an empty argument must mean the same.
         EXPECT_EQ(d["gpu"], FixtureJson("show", {"--gpu-name", ""})["gpu"]);
       }},
      {{"--env", "VisQualityGPUName=NVIDIA T1000", "--env", "VisQualityGPUVendor=Intel"},
       [](const Json& d) {
         // A vendor from the variable keeps its spelling "Intel", while the one derived from the
         // id above is "intel".
         EXPECT_EQ(d["gpu"], Json({{"name", "t1000"}, {"vendor", "Intel"}}));
         EXPECT_THAT(PresetNames(d), testing::Contains("Ultra"));
         EXPECT_THAT(Find(d["parameters"], "name", "AAFactor")["values"], SizeIs(4));
       }},
      {{"--env", "UVT_LOG_NAME=run.log"},
       [](const Json& d) {
         // Setting this variable replaces the device and the vendor with fixed test names.
         EXPECT_EQ(d["gpu"], Json({{"name", "uvt_gpu"}, {"vendor", "uvt"}}));
       }},
  };
  for (const auto& [extra, check] : kCases) {
    SCOPED_TRACE(testing::PrintToString(extra));
    check(FixtureJson("show", extra));
  }
}

TEST(VqmSessionTest, LocaleGivesThePresetDecimalsAndTheCatalogLanguage) {
  // Without the locale installed, the German cases below would fail for a reason that has nothing
  // to do with the tool, so the test stops here with a hint.
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr)
      << "the locale de_DE.UTF-8 is missing (scripts/locale.sh makes it)";
  // The check above switched this process to German; switch back so that later number formatting
  // in the tests is not affected.
  std::setlocale(LC_ALL, "C");
  // The option and LANG each work alone, and in the last case the option overrides LANG.
  static const struct {
    std::vector<std::string> extra;
    std::vector<std::string> env;
    const char* lod;
    const char* offText;
  } kCases[] = {
      {{}, {}, "0.5", "Off"},
      {{"--locale", "de_DE.UTF-8"}, {}, "0,5", "Aus"},
      {{}, {"LANG=de_DE.UTF-8"}, "0,5", "Aus"},
      {{"--locale", "C"}, {"LANG=de_DE.UTF-8"}, "0.5", "Off"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.lod + std::string(" ") + c.offText);
    Json document = FixtureJson("show", c.extra, c.env);
    EXPECT_EQ(Find(document["presets"], "name", "Low")["values"]["LODQuality"], c.lod);
    // The stored value "None" stays the same in both languages; only its display text is
    // translated.
    EXPECT_EQ(Find(document["parameters"], "name", "AAFactor")["values"][0],
              Json({{"value", "None"}, {"text", c.offText}}));
  }
}

}  // namespace
