/*
 * Checks the settings file through its effect on the whole tool: a test writes a file or takes a
 * bundled one, starts the tool with --settings and judges the exit status, the standard output and
 * the error output. Malformed, missing and special files must end in kUnusable with empty output
 * and one message that names the file. Valid files are checked through the JSON that the show
 * command prints, which is parsed and searched by name. The fixture hands out a fresh path for
 * each written text, so several files can exist within one test.
 */
#include "VqmSettingsFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>

#include "VqmExitStatus.h"
#include "VqmTestJson_testing.h"
#include "VqmTestProcess_testing.h"
#include "ZULTemporaryFolder_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::SizeIs;

// A temporary folder for settings files written by a test, removed with its files at the end.
class VqmSettingsFileTest : public ::testing::Test {
 protected:
  // Writes text into a new file of the folder and answers its path.
  std::string Write(const std::string& text) {
    // The count of files written so far numbers the name: settings0.json, then settings1.json. A
    // second call in the same test therefore does not overwrite the file of the first.
    std::string path = _dir + "/settings" + std::to_string(_files.size()) + ".json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is passed to another process.
    std::ofstream(path) << text;
    _files.push_back(path);
    return path;
  }

 private:
  ZULTemporaryFolder _folder{"vqm-settings"};
  // Members are initialized in the order of their declaration, so _folder must stay above this
  // line: its path is read here.
  const std::string _dir = _folder.Path().string();
  std::vector<std::string> _files;
};

// Each row is a run of its own with its own file. The status and output checks let the loop go on
// after a failure, while a wrong number of message lines ends the test at that row.
TEST_F(VqmSettingsFileTest, BadFileGivesOneMessageNamingTheFileAndTheFault) {
  // A fault may be just the beginning of the expected message, as with "malformed JSON" for
  // trailing text. The two large numbers test different stages: 1e400 exceeds a double and fails
  // in the parser, while 1e300 fits a double but not a float (about 3.4e38), so it is refused with
  // the path of its setting.
  static const struct {
    const char* text;
    const char* fault;
  } kCases[] = {
      {"{\n  \"store\": {\n", "malformed JSON: parse error at line 3, column 1"},
      {"{\"store\": {}} trailing", "malformed JSON"},
      {"{\"store\": {\"static\": {\"custom\": {\"a\": 1e400}}}}",
       "malformed JSON: number overflow parsing '1e400'"},
      {"[]", "the document must be an object"},
      {"{\"stores\": {}}", "unknown key \"stores\""},
      // Control bytes of keys are written visibly.
      {"{\"st\\u0000o\\u001bre\": {}}", "unknown key \"st\\x00o\\x1Bre\""},
      {"{\"store\": {\"static\": {\"custom\": {\"A\\u0007\": 1}}}}",
       "store.static.custom.A\\x07 must be a text"},
      {"{\"store\": []}", "store must be an object"},
      {"{\"store\": {\"Static\": {}}}", "unknown render mode \"Static\" in store"},
      {"{\"store\": {\"vr\": {\"customs\": {}}}}", "unknown key \"customs\" in store.vr"},
      {"{\"store\": {\"static\": {\"custom\": {\"AAFactor\": 4}}}}",
       "store.static.custom.AAFactor must be a text"},
      {"{\"store\": {\"gi\": {\"presets\": {\"Low\": {}}}}}",
       "\"Low\" in store.gi.presets is no preset the store keeps"},
      {"{\"store\": {\"static\": {\"presets\": {\"Stored11\": {}}}}}",
       "\"Stored11\" in store.static.presets"},
      {"{\"store\": {\"static\": {\"presets\": {\"Stored1\": {\"active\": 1}}}}}",
       "store.static.presets.Stored1.active must be true or false"},
      {"{\"store\": {\"static\": {\"presets\": {\"UserPreset2\": {\"value\": {}}}}}}",
       "unknown key \"value\" in store.static.presets.UserPreset2"},
      {"{\"store\": {\"dynamic\": {\"overrides\": {\"Shadows\": false}}}}",
       "store.dynamic.overrides.Shadows must be a text or null"},
      {"{\"lockedOverrides\": [\"AAFactor\", 2]}", "lockedOverrides must hold parameter names"},
      {"{\"controller\": {\"TranspMode\": {\"value\": 2}}}",
       "unknown controller setting \"TranspMode\""},
      {"{\"controller\": {\"LODQuality\": {\"locked\": true}}}",
       "controller.LODQuality needs a value"},
      {"{\"controller\": {\"LODQuality\": {\"value\": \"0.5\"}}}",
       "controller.LODQuality.value must be a number"},
      {"{\"controller\": {\"LODQuality\": {\"value\": 1e300}}}",
       "controller.LODQuality.value must be a number within the range of a float"},
      {"{\"store\":{},\"x\":1e400}", "malformed JSON: number overflow parsing '1e400'"},
      {"{\"controller\": {\"CullingMinPixelSize\": {\"value\": -1}}}",
       "controller.CullingMinPixelSize.value must be a non-negative integer"},
      {"{\"controller\": {\"TransparencyMode\": {\"value\": 2.5}}}",
       "controller.TransparencyMode.value must be an integer code"},
      {"{\"controller\": {\"DynamicAA\": {\"value\": true, \"locked\": \"yes\"}}}",
       "controller.DynamicAA.locked must be true or false"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.fault);
    const std::string path = Write(c.text);
    VqmTestProcess::Result run =
        VqmTestProcess::Run(VqmTestProcess::FixtureArgs("show", {"--settings", path}));
    EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
    EXPECT_EQ(run.out, "");
    ASSERT_THAT(Lines(run.err), SizeIs(1));
    // Searching backwards from position 0 can match only at the very beginning, so this is a
    // prefix test: the result is 0 or npos. Text after the fault is accepted.
    EXPECT_EQ(run.err.rfind("vqm: settings file " + path + ": " + c.fault, 0), 0u) << run.err;
  }
}

TEST_F(VqmSettingsFileTest, UnreadableFileGivesOneMessage) {
  // Write creates the folder's file, but the suffix makes a path that nothing creates. The folder
  // itself exists, so the missing file is what the message reports.
  const std::string path = Write("{}") + ".missing";
  VqmTestProcess::Result run =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("show", {"--settings", path}));
  EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "vqm: settings file " + path + ": cannot be read: No such file or directory\n");
}

TEST_F(VqmSettingsFileTest, SpecialFilesAreRefusedWithoutBlockingInEveryCommand) {
  // The empty file serves only to obtain an unused path; the fifo is created beside it under a
  // longer name.
  const std::string fifo = Write("") + ".fifo";
  // Opening a fifo for reading normally waits for a writer, and none ever comes here. A tool that
  // opened it plainly would hang instead of failing.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The device never reaches an end of file, so reading it to the end would not finish. A
  // directory has a message of its own.
  const struct {
    std::string path;
    const char* fault;
  } kCases[] = {
      {fifo, "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {"/tmp", "is a directory"},
  };
  // Three paths with four commands make twelve runs, which shows that the refusal does not depend
  // on the command.
  for (const auto& c : kCases) {
    for (const char* command : {"show", "check", "lint", "edit"}) {
      SCOPED_TRACE(c.path + " " + command);
      std::vector<std::string> args = VqmTestProcess::FixtureArgs(command, {"--settings", c.path});
      // This command is also given a document to work on, so that the settings file remains the
      // only thing to complain about.
      if (std::string(command) == "lint")
        args.push_back(VqmTestProcess::Fixture("lint/warnings.xml"));
      VqmTestProcess::Result run = VqmTestProcess::Run(args);
      EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err, "vqm: settings file " + c.path + ": " + c.fault + "\n");
    }
  }
  unlink(fifo.c_str());
}

TEST_F(VqmSettingsFileTest, StoreAndControllerReachTheToolsOfEachMode) {
  const std::string settings = VqmTestProcess::Fixture("settings.json");
  VqmTestProcess::Result run =
      VqmTestProcess::Run(VqmTestProcess::FixtureArgs("show", {"--json", "--settings", settings}));
  // Without a successful run there may be no JSON to parse, so the test stops here and shows the
  // error output.
  ASSERT_EQ(run.status, 0) << run.err;
  Json document = Json::parse(run.out);
  const Json& parameters = document["parameters"];
  // Store overrides, and the locked transparency setting of the controller turned into one.
  EXPECT_EQ(Find(parameters, "AAFactor")["override"], "8");
  EXPECT_EQ(Find(parameters, "Shadows")["override"], "false");
  EXPECT_EQ(Find(parameters, "TranspMode")["override"], "WeightedAverage");
  // This parameter has the value 3 in the Settings preset below but must not be listed as
  // overridden: a value there does not by itself make an override.
  EXPECT_FALSE(Find(parameters, "CullMinPixelSize").contains("override"));
  EXPECT_TRUE(Find(parameters, "AAFactor")["overrideLocked"].get<bool>());
  EXPECT_TRUE(Find(parameters, "TranspMode")["overrideLocked"].get<bool>());
  EXPECT_FALSE(Find(parameters, "Shadows")["overrideLocked"].get<bool>());
  const Json& presets = document["presets"];
  EXPECT_EQ(Find(presets, "Settings")["values"]["TranspMode"], "WeightedAverage");
  EXPECT_EQ(Find(presets, "Settings")["values"]["CullMinPixelSize"], "3");
  EXPECT_EQ(Find(presets, "Stored1")["values"]["AAFactor"], "2");
  EXPECT_TRUE(Find(presets, "Stored2").is_null());
  EXPECT_EQ(Find(presets, "UserPreset1")["values"]["AAFactor"], "4");

  run = VqmTestProcess::Run(
      VqmTestProcess::FixtureArgs("show", {"--json", "--mode", "dynamic", "--settings", settings}));
  ASSERT_EQ(run.status, 0) << run.err;
  // The references parameters and presets point into the old content of document and must not be
  // used after this assignment, so the lists are looked up again below.
  document = Json::parse(run.out);
  // Comparing the whole object also fails on a surplus value, for instance one that came from
  // another mode.
  EXPECT_EQ(Find(document["presets"], "Custom")["values"], Json({{"AAFactor", "2"}}));
  EXPECT_FALSE(Find(document["parameters"], "AAFactor").contains("override"));
}

TEST_F(VqmSettingsFileTest, ManyValuesAreReadInProportionalTime) {
  // A settings file with count custom values and as many overrides; the reading of an object
  // searched its keys one by one and took minutes for 100,000.
  const auto run = [&](int count) {
    // Builds "P0": "0", "P1": "1" and so on, with distinct keys. The text is used twice, so a
    // count of 3,000 gives 6,000 entries.
    std::string values;
    for (int i = 0; i < count; ++i) {
      values += (i ? ", \"P" : "\"P") + std::to_string(i) + "\": \"" + std::to_string(i) + "\"";
    }
    const std::string path = Write("{\"store\": {\"static\": {\"custom\": {" + values +
                                   "}, \"overrides\": {" + values + "}}}}");
    // The clock starts once the file is written; the figure covers the start of the process as
    // well as its work.
    const auto start = std::chrono::steady_clock::now();
    VqmTestProcess::Result result =
        VqmTestProcess::Run(VqmTestProcess::FixtureArgs("show", {"--settings", path}));
    EXPECT_EQ(result.status, 0) << result.err;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const double fewer = run(3000);
  const double more = run(30000);
  std::printf("[ figures  ] settings with 3,000 / 30,000 values: %.2f s / %.2f s\n", fewer, more);
  // Ten times the values should take about ten times as long, while a quadratic search would take
  // about a hundred times. With 0.1 s for the small file the limit is 4.5 s: linear growth needs
  // about 1 s, quadratic about 10 s. The fixed 2 s absorb noise when both times are tiny.
  EXPECT_LT(more, 25 * fewer + 2.0);
}

TEST_F(VqmSettingsFileTest, BundledExampleIsValidForEveryRenderMode) {
  // VQM_SOURCE_DIR must be defined by the build as a string literal.
  const std::string example = std::string(VQM_SOURCE_DIR) + "/examples/settings.example.json";
  for (const char* mode : {"static", "dynamic", "vr", "gi"}) {
    SCOPED_TRACE(mode);
    VqmTestProcess::Result run = VqmTestProcess::Run(
        {"show", "--mode", mode, "--settings", example, "--gpu-name", "Test Device"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
