/*
 * Runs the gpu command through VqmTestProcess and checks its status, output and messages.
 * Identities reduces the JSON answer to one short text per device, so the identity tests compare
 * whole ordered lists, while the last two tests look at the plain text and the error output
 * directly.
 */
#include "VqmGpuCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "VqmTestProcess.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The "device -> name vendor" texts of "vqm gpu --json" with args and env.
std::vector<std::string> Identities(const std::vector<std::string>& args,
                                    const std::vector<std::string>& env = {}) {
  // The command and "--json" come first, so args may mix options and names freely.
  std::vector<std::string> all = {"gpu", "--json"};
  all.insert(all.end(), args.begin(), args.end());
  VqmTestProcess::Result run = VqmTestProcess::Run(all, env);
  EXPECT_EQ(run.status, 0) << run.err;
  std::vector<std::string> identities;
  // EXPECT_EQ does not end the function. Without this return a failed run would go on to parse
  // output that need not be JSON.
  if (run.status != 0) return identities;
  const Json document = Json::parse(run.out);
  for (const Json& device : document["devices"]) {
    identities.push_back(device["device"].get<std::string>() + " -> " +
                         device["name"].get<std::string>() + " " +
                         device["vendor"].get<std::string>());
  }
  return identities;
}

// The vendor word follows the id, not the name: the AMD device gives "nvidia" under 0x10DE. The
// empty name is still a device, and gives "unknown".
TEST(VqmGpuCommandTest, EachNameIsIdentifiedAsTheLibraryIdentifiesTheHostsDevice) {
  EXPECT_THAT(
      Identities({"--gpu-vendor-id", "0x10DE", "NVIDIA T1000 8GB", "AMD Radeon(TM) Graphics",
                  "SWR LLVM rasterizer", ""}),
      ElementsAre("NVIDIA T1000 8GB -> t1000 nvidia", "AMD Radeon(TM) Graphics -> radeon nvidia",
                  "SWR LLVM rasterizer -> mesa nvidia", " -> unknown nvidia"));
}

// The positional name stands after --file here but comes first in the result, because Run starts
// from the positional names and appends the list.
TEST(VqmGpuCommandTest, NamesComeFromTheCommandLineThenTheListFile) {
  EXPECT_THAT(
      Identities({"--gpu-vendor-id", "0x1002", "--file", VqmTestProcess::Fixture("gpus.txt"),
                  "Intel(R) Arc(TM) A770 16GB"}),
      ElementsAre("Intel(R) Arc(TM) A770 16GB -> arca770 amd", "NVIDIA T1000 8GB -> t1000 amd",
                  "AMD Radeon(TM) Graphics -> radeon amd"));
}

// An overriding name is still normalised ("NVIDIA T1000" gives "t1000"), whereas an overriding
// vendor keeps its spelling ("NVIDIA").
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
    // The first check passed the pairs as the environment of the run. This adds each one as an
    // --env option instead, and the second check runs without c.env, so both ways must give the
    // same identity.
    for (const std::string& pair : c.env) args.insert(args.end(), {"--env", pair});
    EXPECT_THAT(Identities(args), ElementsAre(c.identity));
  }
}

// Without --definition the fourth heading is empty and must leave no trace in the lines.
TEST(VqmGpuCommandTest, TextIsATableOfDeviceNameAndVendor) {
  VqmTestProcess::Result run =
      VqmTestProcess::Run({"gpu", "--gpu-vendor-id", "0x8086", "NVIDIA T1000 8GB"});
  EXPECT_EQ(run.status, 0);
  EXPECT_THAT(VqmTestProcess::Lines(run.out),
              ElementsAre("DEVICE            NAME   VENDOR", "NVIDIA T1000 8GB  t1000  intel"));
}

// Messages are matched as substrings because the reason for an unreadable file follows its path.
TEST(VqmGpuCommandTest, MissingNamesGiveOneMessageAndNoOutput) {
  static const struct {
    std::vector<std::string> args;
    const char* message;
  } kCases[] = {
      {{"gpu"}, "vqm: gpu: give device names or --file LIST"},
      {{"gpu", "--file", "/nonexistent/gpus.txt"}, "vqm: gpu: cannot read /nonexistent/gpus.txt"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.message);
    VqmTestProcess::Result run = VqmTestProcess::Run(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr(c.message));
  }
}

}  // namespace
