/*
 * Checks how sets of conditions taken from XML elements become lint setups. VqmLintSituations::Of
 * receives default options and thirteen hand-written needs, returns the setups in the order in
 * which they first arise, and fills a separate list with the needs that cannot be met. The
 * expectations compare the labels first, then spot-check the options behind them, then the wording
 * of each contradiction.
 */
#include "VqmLintSituations.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {
using ::testing::ElementsAre;

TEST(VqmLintSituationsTest, OneSituationForEachDistinctSetOfConditions) {
  using Need = VqmLintSituations::Need;
  // Needs 3 to 9 can be met and 10 to 14 contradict themselves. Need 15 names a word that is no
  // vendor, so it makes neither a setup nor a contradiction. The first number doubles as the line
  // that the later expectations name.
  const std::vector<Need> needs = {
      {3, 1, "GPUGroup", {{"GPUs", " Mesa ,llvmpipe"}, {"GPUVendors", "intel, mesa"}}},
      {4, 1, "GPUGroup", {{"GPUs", "llvmpipe"}, {"GPUs", "softpipe,LLVMpipe"}}},
      {5, 1, "GPUGroup", {{"GPUVendors", "nvidia"}, {"EnvVar", " Safe "}}},
      {6, 1, "GPUGroup", {{"GPUVendors", "nvidia"}, {"EnvVar", "Safe=1"}}},
      {7, 1, "GPUGroup", {{"EnvVar", "!Safe"}, {"MandatoryAlgo", "RT;!Raster"}}},
      {8, 1, "GPUGroup", {{"EnvVar", "Mode!=2"}, {"UVTMinVersion", "3"}, {"UVTMinVersion", "4"}}},
      {9, 1, "GPUGroup", {{"UVTMaxVersion", "2"}}},
      {10, 1, "GPUGroup", {{"GPUVendors", "amd"}, {"GPUVendors", "nvidia"}}},
      {11, 1, "GPUGroup", {{"GPUs", "a"}, {"GPUs", "b"}}},
      {12, 1, "GPUGroup", {{"MandatoryFeature", "F"}, {"MandatoryFeature", "!F"}}},
      {13, 1, "GPUGroup", {{"UVTMinVersion", "4"}, {"UVTMaxVersion", "3"}}},
      {14, 1, "GPUGroup", {{"EnvVar", "Safe"}, {"EnvVar", "!Safe"}}},
      {15, 1, "GPUGroup", {{"GPUVendors", "ati"}}},
  };
  std::vector<VqmLintSituations::Contradiction> contradictions;
  const std::vector<VqmLintSituations::Setup> setups =
      VqmLintSituations::Of(VqmOptions(), needs, contradictions);
  std::vector<std::string> labels;
  for (const auto& setup : setups) labels.push_back(setup.label);
  // Need 8 asks for at least 3 and at least 4, so the setup takes 4. Its Mode!=2 adds nothing to
  // the label, nor does !Raster in need 7.
  EXPECT_THAT(labels, ElementsAre("baseline", "GPUs mesa, GPUVendors intel", "GPUs llvmpipe",
                                  "GPUVendors nvidia, EnvVar Safe=1", "MandatoryAlgo RT",
                                  "manager version 4", "manager version 2"));
  EXPECT_EQ(setups[0].options.gpuName, "No device");
  EXPECT_EQ(setups[1].options.gpuName, "mesa");
  EXPECT_EQ(setups[3].options.env, std::vector<std::string>{"Safe=1"});
  // Safe and Safe=1 come to the same setting, so needs 5 and 6 share one setup that keeps both
  // places.
  EXPECT_EQ(setups[3].places, (std::vector<std::pair<long, long>>{{5, 1}, {6, 1}}));
  EXPECT_EQ(setups[4].options.algos, std::vector<std::string>{"RT"});
  EXPECT_EQ(setups[5].options.managerVersion, 4);
  std::vector<std::string> whys;
  for (const auto& contradiction : contradictions) {
    whys.push_back(std::to_string(contradiction.need.line) + " " + contradiction.why);
  }
  EXPECT_THAT(whys, ElementsAre("10 the GPUVendors lists \"amd\" and \"nvidia\" name no vendor in "
                                "common",
                                "11 the GPUs lists \"a\" and \"b\" name no device in common",
                                "12 \"MandatoryFeature\" asks for \"F\" both supported and not",
                                "13 no manager version is at least 4 and at most 3",
                                "14 \"EnvVar\" asks for \"Safe\" both set and not set"))
      << "a vendor word that is none is the vendor-word rule's";
}
}  // namespace
