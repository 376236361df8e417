/*
 * Runs the gpu command in a child process and checks how device names become a normalised name and
 * a vendor word. Identities() covers the tests that need only this mapping: it reads the JSON
 * output and gives one text for each device, in output order. The other tests run the command
 * directly, because they look at the table layout, the matched GPUGroup sections or the error
 * messages.
 */
#include "VqmGpuCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "VqmExitStatus.h"
#include "VqmTestProcess_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The "device -> name vendor" texts of "vqm gpu --json" with args and env.
std::vector<std::string> Identities(const std::vector<std::string>& args,
                                    const std::vector<std::string>& env = {}) {
  std::vector<std::string> all = {"gpu", "--json"};
  all.insert(all.end(), args.begin(), args.end());
  VqmTestProcess::Result run = VqmTestProcess::Run(all, env);
  // A fatal assertion cannot be used in a function that returns a value, so the failure is
  // recorded here and the early return keeps output that is not JSON from the parser.
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> identities;
  if (run.status != 0) return identities;
  const Json document = Json::parse(run.out);
  for (const Json& device : document["devices"]) {
    identities.push_back(device["device"].get<std::string>() + " -> " +
                         device["name"].get<std::string>() + " " +
                         device["vendor"].get<std::string>());
  }
  return identities;
}

// The vendor id decides the vendor word for all four, even for the name that contains "AMD". The
// memory size is dropped from "NVIDIA T1000 8GB", and an empty argument still counts as a device,
// named "unknown".
TEST(VqmGpuCommandTest, EachNameIsIdentifiedAsTheLibraryIdentifiesTheHostsDevice) {
  EXPECT_THAT(
      Identities({"--gpu-vendor-id", "0x10DE", "NVIDIA T1000 8GB", "AMD Radeon(TM) Graphics",
                  "SWR LLVM rasterizer", ""}),
      ElementsAre("NVIDIA T1000 8GB -> t1000 nvidia", "AMD Radeon(TM) Graphics -> radeon nvidia",
                  "SWR LLVM rasterizer -> mesa nvidia", " -> unknown nvidia"));
}

// The name stands after --file on this command line but still comes first in the output.
TEST(VqmGpuCommandTest, NamesComeFromTheCommandLineThenTheListFile) {
  EXPECT_THAT(
      Identities({"--gpu-vendor-id", "0x1002", "--file", VqmTestProcess::Fixture("gpus.txt"),
                  "Intel(R) Arc(TM) A770 16GB"}),
      ElementsAre("Intel(R) Arc(TM) A770 16GB -> arca770 amd", "NVIDIA T1000 8GB -> t1000 amd",
                  "AMD Radeon(TM) Graphics -> radeon amd"));
}

// Each line of the bundled list names its vendor, which wins over the host's.
TEST(VqmGpuCommandTest, TheBundledExampleListReads) {
  const std::string list = std::string(VQM_SOURCE_DIR) + "/examples/devices.txt";
  EXPECT_THAT(Identities({"--gpu-vendor-id", "0x10DE", "--file", list}),
              ElementsAre("NVIDIA T1000 8GB -> t1000 nvidia",
                          "NVIDIA GeForce RTX 4070 Laptop GPU -> geforcertx4070laptopgpu nvidia",
                          "AMD Radeon(TM) Graphics -> radeon amd",
                          "Intel(R) UHD Graphics 630 -> uhdgraphics630 intel",
                          "Mali-G78 MC24 -> mali-g78mc24 mali", "Apple M2 Pro -> applem2pro apple",
                          "llvmpipe (LLVM 15.0.6, 256 bits) -> llvmpipe mesa"));
}

// Each case runs twice with the same expected identity: first with the variables in the
// environment of the process, then with the same pairs given as --env options. The override of the
// name is normalised to "t1000", while the override of the vendor keeps its capitals.
TEST(VqmGpuCommandTest, OverridesAndTheTestHarnessWinOverTheName) {
  static const struct {
    std::vector<std::string> env;
    const char* identity;
  } kCases[] = {
      {{"VisQualityGPUName=NVIDIA T1000", "VisQualityGPUVendor=NVIDIA"},
       "AMD Radeon(TM) Graphics -> t1000 NVIDIA"},
      {{"UVT_LOG_NAME=run.log"}, "AMD Radeon(TM) Graphics -> uvt_gpu uvt"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.identity);
    std::vector<std::string> args = {"--gpu-vendor-id", "0x1002", "AMD Radeon(TM) Graphics"};
    EXPECT_THAT(Identities(args, c.env), ElementsAre(c.identity));
    for (const std::string& pair : c.env) args.insert(args.end(), {"--env", pair});
    EXPECT_THAT(Identities(args), ElementsAre(c.identity));
  }
}

// Without --definition there is no fourth column. The exact comparison also catches trailing
// blanks, which an empty last cell could leave behind.
TEST(VqmGpuCommandTest, TextIsATableOfDeviceNameAndVendor) {
  VqmTestProcess::Result run =
      VqmTestProcess::Run({"gpu", "--gpu-vendor-id", "0x8086", "NVIDIA T1000 8GB"});
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(Lines(run.out),
              ElementsAre("DEVICE            NAME   VENDOR", "NVIDIA T1000 8GB  t1000  intel"));
}

// The device file would never end if it were read, so the type of the file has to be checked
// before its content. A directory gets a message of its own.
TEST(VqmGpuCommandTest, MissingNamesGiveOneMessageAndNoOutput) {
  static const struct {
    std::vector<std::string> args;
    const char* message;
  } kCases[] = {
      {{"gpu"}, "vqm: gpu: give device names or --file LIST"},
      {{"gpu", "--file", "/nonexistent/gpus.txt"}, "vqm: gpu: cannot read /nonexistent/gpus.txt"},
      {{"gpu", "--file", "/dev/zero"}, "vqm: gpu: cannot read /dev/zero: is not a regular file"},
      {{"gpu", "--file", "/tmp"}, "vqm: gpu: cannot read /tmp: is a directory"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    VqmTestProcess::Result run = VqmTestProcess::Run(c.args);
    EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr(c.message));
  }
}

TEST(VqmGpuCommandTest, WithADefinitionEachDeviceGetsTheGPUGroupsThatApplyToIt) {
  const std::string definition = VqmTestProcess::Fixture("reading/gpugroups.xml");
  const std::vector<std::string> args = {"gpu",
                                         "--gpu-vendor-id",
                                         "0x1002",
                                         "--definition",
                                         definition,
                                         "NVIDIA T1000 8GB",
                                         "Intel(R) Arc(TM) A770 16GB",
                                         "AMD Radeon(TM) Graphics"};
  VqmTestProcess::Result run = VqmTestProcess::Run(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(
      Lines(run.out),
      ElementsAre("DEVICE                      NAME     VENDOR  GPUGROUPS",
                  "NVIDIA T1000 8GB            t1000    amd     4",
                  "Intel(R) Arc(TM) A770 16GB  arca770  amd     none",
                  "AMD Radeon(TM) Graphics     radeon   amd     6", "",
                  "GPUGroup sections of " + definition + ":", "  4  GPUGroup GPUs=\"t1000, a770\"",
                  "  5  GPUGroup GPUVendors=\"nvidia\"",
                  "  6  GPUGroup GPUs=\"radeon\" GPUVendors=\"amd\"",
                  "  8  GPUGroup GPUs=\"t1000\"                    not tested: inside the "
                  "ParamGroup skipped at line 7"));
  std::vector<std::string> json = args;
  json.push_back("--json");
  run = VqmTestProcess::Run(json);
  const Json document = Json::parse(run.out);
  EXPECT_EQ(document["devices"][0]["gpuGroups"], Json::array({4}));
  EXPECT_EQ(document["devices"][1]["gpuGroups"], Json::array());
  EXPECT_EQ(document["gpuGroups"].size(), 4u);
  EXPECT_EQ(document["gpuGroups"][3]["notTested"], "inside the ParamGroup skipped at line 7");
}

// The comparison is exact, so it also proves that the message is a single line and that each
// prefix appears once.
TEST(VqmGpuCommandTest, AnUnreadableDefinitionGivesOneMessageAndNoOutput) {
  VqmTestProcess::Result run =
      VqmTestProcess::Run({"gpu", "--definition", "/nonexistent/definitions.xml", "T1000"});
  EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err,
            "vqm: gpu: cannot read /nonexistent/definitions.xml: No such file or directory\n");
}

}  // namespace
