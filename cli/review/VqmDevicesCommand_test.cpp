#include "VqmDevicesCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "VqmTestProcess_testing.h"
#include "ZULTemporaryFolder_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The Debian package pci.ids, which the test command installs.
const char kPciIds[] = "/usr/share/misc/pci.ids";

Json Devices(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"devices", "--json"};
  all.insert(all.end(), args.begin(), args.end());
  const VqmTestProcess::Result run = VqmTestProcess::Run(all);
  EXPECT_EQ(run.status, 0) << run.err;
  return run.status == 0 ? Json::parse(run.out) : Json();
}

// "device vendorId vendor name" of each device of a document.
std::vector<std::string> Rows(const Json& document) {
  std::vector<std::string> rows;
  for (const Json& device : document["devices"]) {
    rows.push_back(device["device"].get<std::string>() + " | " +
                   (device["vendorId"].is_null() ? "-" : device["vendorId"].dump()) + " | " +
                   device["vendor"].get<std::string>() + " | " + device["name"].get<std::string>());
  }
  return rows;
}

TEST(VqmDevicesCommandTest, ThePciIdsGiveTheMarketingNamesOfTheKnownVendorsEachOnce) {
  const Json document = Devices({"--pci-ids", VqmTestProcess::Fixture("devices/pci.ids")});
  EXPECT_THAT(document["source"].get<std::string>(), HasSubstr("the PCI id database"));
  EXPECT_THAT(Rows(document),
              ElementsAre("Radeon Vega Series | 4098 | amd | radeonvegaseries",
                          "Radeon Vega Mobile Series | 4098 | amd | radeonvegamobileseries",
                          "Radeon RX 6800/6800 XT | 4098 | amd | radeonrx6800/6800xt",
                          "6900 XT | 4098 | amd | 6900xt",
                          "GeForce RTX 2070 Rev. A | 4318 | nvidia | geforcertx2070rev.a",
                          "Quadro T1000 Mobile | 4318 | nvidia | quadrot1000mobile",
                          "T1000 8GB | 4318 | nvidia | t1000",
                          "GeForce RTX 3090 | 4318 | nvidia | geforcertx3090",
                          "UHD Graphics 630 | 32902 | intel | uhdgraphics630",
                          "Arc A770 | 32902 | intel | arca770"));
}

TEST(VqmDevicesCommandTest, ListNamesGoWithTheHostsVendorIdentifier) {
  EXPECT_THAT(Rows(Devices({VqmTestProcess::Fixture("gpus.txt"), "--gpu-vendor-id", "0x8086"})),
              ElementsAre("NVIDIA T1000 8GB | - | intel | t1000",
                          "AMD Radeon(TM) Graphics | - | intel | radeon"));
}

TEST(VqmDevicesCommandTest, TheInstalledDatabaseNamesThousandsOfDevices) {
  const Json document = Devices({"--pci-ids"});
  std::map<std::string, int> perVendor;
  bool t1000 = false;
  for (const Json& device : document["devices"]) {
    ++perVendor[device["vendor"].get<std::string>()];
    t1000 = t1000 || (device["device"] == "T1000 8GB" && device["vendor"] == "nvidia" &&
                      device["vendorId"] == 0x10DE && device["name"] == "t1000");
  }
  EXPECT_GT(perVendor["nvidia"] + perVendor["amd"] + perVendor["intel"], 1000) << kPciIds;
  EXPECT_GT(perVendor["nvidia"], 500);
  EXPECT_GT(perVendor["amd"], 500);
  EXPECT_GT(perVendor["intel"], 50);
  EXPECT_TRUE(t1000);
}

// A folder of its own for the inputs that are refused.
class VqmDevicesInputTest : public ::testing::Test {
 protected:
  ZULTemporaryFolder _temporary{"vqm-devices"};
  const std::string _folder = _temporary.Path().string();
};

TEST_F(VqmDevicesInputTest, SpecialLargeAndMissingFilesAreRefusedWithAMessage) {
  const std::string fifo = _folder + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string large = _folder + "/large.txt";
  std::ofstream(large).close();
  std::filesystem::resize_file(large, (16u << 20) + 1);
  const std::string longList = _folder + "/list.txt";
  std::ofstream(longList).close();
  std::filesystem::resize_file(longList, (1u << 20) + 1);
  static const struct {
    const char* what;
    std::vector<std::string> args;
    std::string message;
  } kCases[] = {
      {"fifo", {"devices", fifo}, "cannot read " + fifo + ": is not a regular file"},
      {"fifo database", {"devices", "--pci-ids", fifo}, "is not a regular file"},
      {"device", {"gpu", "--file", "/dev/zero"}, "/dev/zero: is not a regular file"},
      {"folder", {"devices", _folder}, "is a directory"},
      {"large", {"devices", "--pci-ids", large}, "is larger than 16777216 bytes"},
      {"long list", {"devices", longList}, "is larger than 1048576 bytes"},
      {"missing", {"devices", _folder + "/none"}, "No such file or directory"},
      {"no vendor",
       {"devices", "--pci-ids", VqmTestProcess::Fixture("gpus.txt")},
       "holds no device of a vendor"},
      {"nothing", {"devices"}, "give list files or --pci-ids [PATH]"},
      {"unused", {"devices", "--mode", "vr", "--pci-ids"}, "devices does not use --mode"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const VqmTestProcess::Result run = VqmTestProcess::Run(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr(c.message));
  }
}
}  // namespace
