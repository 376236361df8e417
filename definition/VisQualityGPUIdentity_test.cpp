#include "VisQualityGPUIdentity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "ZULGraphicCard.h"
#include "ZULRecord.h"

namespace {

struct IdentityCase {
  const char* device;
  EVendorID vendorID;
  const char* nameOverride;
  const char* vendorOverride;
  const char* logName;
  const char* wantName;
  const char* wantVendor;
};

// Sets up the host and the environment of c, then answers whether the identity is the wanted one.
bool IdentifiesAsWanted(const IdentityCase& c) {
  ZULSetGraphicCardName(c.device);
  ZULSetGraphicCardVendorID(c.vendorID);
  if (c.nameOverride) setenv("VisQualityGPUName", c.nameOverride, 1);
  if (c.vendorOverride) setenv("VisQualityGPUVendor", c.vendorOverride, 1);
  if (c.logName) setenv("UVT_LOG_NAME", c.logName, 1);
  ZULUnicodeString name, vendor;
  return VisQualityGPUIdentity::Identify(name, vendor) == 0 && name == c.wantName &&
         vendor == c.wantVendor;
}

// True when two calls with two device names in between answer the two normalised names.
bool AsksTheDeviceAtEachCall() {
  ZULUnicodeString first, second, vendor;
  ZULSetGraphicCardName("NVIDIA T1000 8GB");
  VisQualityGPUIdentity::Identify(first, vendor);
  ZULSetGraphicCardName("AMD Radeon RX 6800 16GB");
  VisQualityGPUIdentity::Identify(second, vendor);
  return first == "t1000" && second == "radeonrx6800";
}

// True when every device name of the sample of real names (vendor identifier, device name,
// normalised name, vendor word, separated by tabs) gets its pinned identity; the others are
// written on the standard error.
bool SampleKeepsItsIdentities() {
  std::ifstream sample(VQM_SOURCE_DIR "/definition/testdata/pci_device_names.tsv");
  std::string line;
  int rows = 0, wrong = 0;
  while (std::getline(sample, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string id, device, wantName, wantVendor;
    std::getline(fields, id, '\t');
    std::getline(fields, device, '\t');
    std::getline(fields, wantName, '\t');
    std::getline(fields, wantVendor, '\t');
    ZULSetGraphicCardName(device.c_str());
    ZULSetGraphicCardVendorID(static_cast<EVendorID>(std::stoul(id, nullptr, 16)));
    ZULUnicodeString name, vendor;
    VisQualityGPUIdentity::Identify(name, vendor);
    ++rows;
    if (name != wantName.c_str() || vendor != wantVendor.c_str()) {
      ++wrong;
      std::cerr << device << ": " << name.ToStdString() << " " << vendor.ToStdString()
                << ", pinned " << wantName << " " << wantVendor << "\n";
    }
  }
  return rows > 0 && wrong == 0;
}

// The identity is fixed in part at the first parser of a process, so each case runs in a fresh
// child process with its own environment.
class VisQualityGPUIdentityTest : public ::testing::Test {
 protected:
  VisQualityGPUIdentityTest() {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* name : {"VisQualityGPUName", "VisQualityGPUVendor", "UVT_LOG_NAME"}) {
      unsetenv(name);
    }
    ZULRecord::SetMain(nullptr);
    ZULResetGraphicCard();
  }
};

TEST_F(VisQualityGPUIdentityTest, AnswersWhatTheParserTakesFromDeviceEnvironmentAndHarness) {
  static const IdentityCase kCases[] = {
      {"NVIDIA T1000 8GB", VendorNVIDIA, nullptr, nullptr, nullptr, "t1000", "nvidia"},
      {"Intel(R) UHD Graphics 630", VendorIntel, nullptr, nullptr, nullptr, "uhdgraphics630",
       "intel"},
      {"NVIDIA T1000", VendorNVIDIA, "AMD Radeon(TM) Graphics", "AMD", nullptr, "radeon", "AMD"},
      {"NVIDIA T1000", VendorNVIDIA, nullptr, nullptr, "run.log", "uvt_gpu", "uvt"},
      {"", static_cast<EVendorID>(0x1234), nullptr, nullptr, nullptr, "unknown", ""},
  };
  for (const IdentityCase& c : kCases) {
    SCOPED_TRACE(c.wantName);
    EXPECT_EXIT(exit(IdentifiesAsWanted(c) ? 0 : 1), ::testing::ExitedWithCode(0), "");
  }
}

TEST_F(VisQualityGPUIdentityTest, RealDeviceNamesOfThePciIdDatabaseKeepTheirPinnedIdentity) {
  EXPECT_EXIT(exit(SampleKeepsItsIdentities() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

TEST_F(VisQualityGPUIdentityTest, AsksTheDeviceAnewAtEachCallWithoutOverride) {
  EXPECT_EXIT(exit(AsksTheDeviceAtEachCall() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
