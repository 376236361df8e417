/*
 * Runs "vqm coverage" through VqmTestProcess and checks its exit status, its report and its
 * messages. Tests that go through Coverage use a fixed catalog folder and a small PCI id database,
 * so they can expect exact counts and names. The others run over the bundled example definitions,
 * with the installed database or the bundled device list, and so check bounds and relations
 * between report entries instead. JSON runs are parsed and read by key, while runs for people are
 * split into lines.
 */
#include "VqmCoverageCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "VqmExitStatus.h"
#include "VqmTestProcess_testing.h"
#include "ZULTemporaryFolder_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The caller's arguments come after the fixed ones, so a case can add --old, --json or FILE, or
// leave FILE out to provoke the usage error.
VqmTestProcess::Result Coverage(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"coverage", "--catalog-path", VqmTestProcess::Fixture("catalogs"),
                                  "--pci-ids=" + VqmTestProcess::Fixture("devices/pci.ids")};
  all.insert(all.end(), args.begin(), args.end());
  return VqmTestProcess::Run(all);
}

// "line: devices (examples)" of each entry of a list of the report.
std::vector<std::string> Counts(const Json& entries, const char* key) {
  std::vector<std::string> counts;
  for (const Json& entry : entries) {
    counts.push_back(entry[key].dump() + ": " + entry["devices"].dump() + " " +
                     entry["examples"].dump());
  }
  return counts;
}

TEST(VqmCoverageCommandTest, SectionsUnreachedDevicesAndDeadSections) {
  const VqmTestProcess::Result run =
      Coverage({"--json", VqmTestProcess::Fixture("devices/new.xml")});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json report = Json::parse(run.out);
  // The counts below fit together: 4 amd and 1 intel device are unreached, which leaves 5 reached,
  // and the sections count 2 + 4 = 6 because T1000 8GB is in both.
  EXPECT_EQ(report["devices"], 10);
  EXPECT_EQ(report["renderMode"], "static");
  EXPECT_THAT(Counts(report["sections"], "line"),
              ElementsAre(R"(7: 2 ["T1000 8GB","Arc A770"])",
                          R"(10: 4 ["GeForce RTX 2070 Rev. A","Quadro T1000 Mobile","T1000 8GB"])",
                          "13: 0 []", "14: 0 []"));
  // The amd group counts 4 devices but shows 3 names, since the examples are only a selection.
  EXPECT_THAT(Counts(report["unreached"], "vendor"),
              ElementsAre(R"("amd": 4 ["Radeon Vega Series","Radeon Vega Mobile Series",)"
                          R"("Radeon RX 6800/6800 XT"])",
                          R"("intel": 1 ["UHD Graphics 630"])"));
  ASSERT_EQ(report["dead"].size(), 2u);
  EXPECT_EQ(report["dead"][0]["section"], "GPUGroup GPUs=\"radeon\" GPUVendors=\"amd\"");
  // This section's lists were tested and matched no device, so it is dead without a reason given.
  // The next one was never tested, because its condition did not hold, and must say so.
  EXPECT_FALSE(report["dead"][0].contains("notTested"));
  EXPECT_EQ(report["dead"][1]["notTested"], "\"EnvVar\" \"VQM_UNSET\" does not hold");
  EXPECT_FALSE(report.contains("changes"));
}

// An XML error in the definitions does not fail the command: the status stays 0 and the report
// says where the reading stopped.
TEST(VqmCoverageCommandTest, AReadingStoppedByAnXmlErrorIsSaid) {
  const VqmTestProcess::Result run = Coverage({VqmTestProcess::Fixture("devices/broken.xml")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = VqmTestProcess::Lines(run.out);
  // Keeps the access to lines[1] below within bounds.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_THAT(lines[1], HasSubstr("devices/broken.xml:6: not well-formed XML: mismatched tag"));
}

TEST(VqmCoverageCommandTest, OldGroupsTheDevicesByWhatChanges) {
  const VqmTestProcess::Result run = Coverage({"--old", VqmTestProcess::Fixture("devices/old.xml"),
                                               VqmTestProcess::Fixture("devices/new.xml")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<std::string> lines = VqmTestProcess::Lines(run.out);
  // rfind with position 0 matches only at the start of a line, which finds the heading whatever
  // follows the prefix.
  auto changes = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.rfind("Devices whose definitions change from ", 0) == 0;
  });
  ASSERT_NE(changes, lines.end()) << run.out;
  // Everything after the heading is compared, so the groups must end the report. T1000 8GB forms a
  // group of its own because it gets both the SSAO and the Bloom change, where the other devices
  // get one of them.
  EXPECT_THAT(
      std::vector<std::string>(changes + 1, lines.end()),
      ElementsAre("3 devices: GeForce RTX 2070 Rev. A, Quadro T1000 Mobile, "
                  "GeForce RTX 3090",
                  "@@ parameter Bloom @@", "- hidden false", "+ hidden true", "1 device: T1000 8GB",
                  "@@ parameter SSAO @@", "- disabled false", "+ disabled true (false)",
                  "@@ parameter Bloom @@", "- hidden false", "+ hidden true", "1 device: Arc A770",
                  "@@ parameter SSAO @@", "- disabled false", "+ disabled true (false)"));
}

// No --pci-ids is passed, so this needs the PCI id database installed at its default path. The
// bounds are loose because the content of that database varies between machines.
TEST(VqmCoverageCommandTest, TheExamplesOverTheInstalledDatabase) {
  const VqmTestProcess::Result run = VqmTestProcess::Run(
      {"coverage", "--json",
       std::string(VQM_SOURCE_DIR) + "/examples/VisQualityPresetDefinition.xml"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json report = Json::parse(run.out);
  EXPECT_GT(report["devices"].get<int>(), 1000);
  // A section text missing from the report reads as 0 through operator[], which fails the bounds
  // below instead of throwing.
  std::map<std::string, int> reached;
  for (const Json& section : report["sections"]) reached[section["section"]] = section["devices"];
  EXPECT_GT(reached["GPUGroup GPUVendors=\"nvidia\""], 500);
  EXPECT_GT(reached["GPUGroup GPUVendors=\"intel\""], 25);
  ASSERT_FALSE(report["unreached"].empty());
  EXPECT_EQ(report["unreached"][0]["vendor"], "amd");
  // The software rasterisers' section names a vendor of which the corpus has no device.
  ASSERT_EQ(report["notCovered"].size(), 1u);
  EXPECT_EQ(report["notCovered"][0]["vendors"], Json::parse(R"(["mesa"])"));
  // With so many devices, a section that none reaches is accepted only when a reading never tested
  // its lists.
  for (const Json& dead : report["dead"]) EXPECT_TRUE(dead.contains("notTested")) << dead;
}

// A change inside the Intel section of the bundled example, over the installed database: the
// devices that it changes are listed in full, Intel's graphics devices and no other vendor's.
TEST(VqmCoverageCommandTest, TheChangedDevicesOfTheIntelSectionAreListedInFull) {
  ZULTemporaryFolder temporary("vqm-coverage");
  const std::string example = VqmTestProcess::ReadFile(std::string(VQM_SOURCE_DIR) +
                                                       "/examples/VisQualityPresetDefinition.xml");
  const std::string from = R"(<ModifyParamRange Name="SSAOSamples" Range="4-32"/>)";
  // Without this check, a reworded example would make find return npos and replace throw
  // std::out_of_range.
  ASSERT_NE(example.find(from), std::string::npos);
  std::string changed = example;
  changed.replace(changed.find(from), from.size(),
                  R"(<ModifyParamRange Name="SSAOSamples" Range="4-16"/>)");
  const std::string oldFile = temporary.Path().string() + "/old.xml";
  // The changed file keeps the example's name because the render mode is chosen by FILE's name.
  const std::string newFile = temporary.Path().string() + "/VisQualityPresetDefinition.xml";
  // Each stream is a temporary that is flushed and closed at the end of its statement, so both
  // files are complete before the command reads them.
  std::ofstream(oldFile) << example;
  std::ofstream(newFile) << changed;
  const VqmTestProcess::Result run =
      VqmTestProcess::Run({"coverage", "--json", "--old", oldFile, newFile});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json report = Json::parse(run.out);
  ASSERT_EQ(report["changes"].size(), 1u) << run.out;
  const Json& change = report["changes"][0];
  // The count and the full list must agree, so that no device is counted but left unlisted.
  ASSERT_EQ(change["deviceList"].size(), change["devices"].get<std::size_t>());
  bool uhd = false;
  for (const Json& device : change["deviceList"]) {
    const std::string name = device["device"];
    uhd = uhd || name.find("UHD Graphics") != std::string::npos;
    EXPECT_EQ(name.find("GeForce"), std::string::npos) << name;
    EXPECT_EQ(device["vendor"], "intel") << name;
    EXPECT_EQ(device["vendorId"], 0x8086) << name;
  }
  EXPECT_TRUE(uhd);
  // The full list must be longer than the examples, or the test would not show that it is uncut.
  EXPECT_GT(change["deviceList"].size(), change["examples"].size());
}

// The bundled list names the vendor of each device, so that it reaches the sections of its vendor.
TEST(VqmCoverageCommandTest, TheBundledListCoversTheBundledSections) {
  // A list given without --pci-ids keeps the default database out, so only the devices of the list
  // count here.
  const VqmTestProcess::Result run = VqmTestProcess::Run(
      {"coverage", "--json", "--devices", std::string(VQM_SOURCE_DIR) + "/examples/devices.txt",
       std::string(VQM_SOURCE_DIR) + "/examples/VisQualityPresetDefinition.xml"});
  ASSERT_EQ(run.status, 0) << run.err;
  const Json report = Json::parse(run.out);
  for (const Json& section : report["sections"]) {
    if (!section.contains("notTested")) {
      EXPECT_GT(section["devices"], 0) << section;
    }
  }
  for (const Json& dead : report["dead"]) EXPECT_TRUE(dead.contains("notTested")) << dead;
  EXPECT_TRUE(report["notCovered"].empty());
}

// Every mistake must give the unusable status and a message on standard error, with nothing on
// standard output that could pass for a report.
TEST(VqmCoverageCommandTest, MistakesGiveTheUsageStatus) {
  static const struct {
    std::vector<std::string> args;
    const char* message;
  } kCases[] = {
      {{"/nonexistent/definitions.xml"}, "cannot read /nonexistent/definitions.xml"},
      {{"--old", "/nonexistent/old.xml", VqmTestProcess::Fixture("devices/new.xml")},
       "cannot read /nonexistent/old.xml"},
      {{}, "file is required"},
      {{"--gpu-name", "T1000", VqmTestProcess::Fixture("devices/new.xml")},
       "coverage does not use --gpu-name"},
  };
  for (const auto& c : kCases) {
    // Names the failing case in the test output, since all of them share the assertions below.
    SCOPED_TRACE(c.message);
    const VqmTestProcess::Result run = Coverage(c.args);
    EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr(c.message));
  }
}
}  // namespace
