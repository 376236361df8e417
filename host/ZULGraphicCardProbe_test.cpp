/*
 * Runs the probe against a made-up DRM folder and a small database in a temporary folder, so the
 * results do not depend on the machine's own hardware. The fixture writes the database and an
 * empty card folder; each test adds the cards it needs and then constructs a probe, which reads
 * everything at once. Cards therefore have to be in place before the probe is made.
 */
#include "ZULGraphicCardProbe.h"
#include "ZULTemporaryFolder_testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The indentation carries the meaning: no tab for a vendor, one tab for a device, two for a
// subsystem. Identifier 0b37 stands only on a subsystem line, so a device lookup for it must come
// back empty.
const char kPciIds[] =
    "# PCI id database excerpt\n"
    "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
    "\t67df  Ellesmere [Radeon RX 470/480/570/570X/580/580X/590]\n"
    "\t\t1002 0b37  Radeon RX 480\n"
    "10de  NVIDIA Corporation\n"
    "\t1fb0  TU117GLM [Quadro T1000 Mobile]\n"
    "\t1fb9  TU117GLM [Quadro T1000 Mobile]\n"
    "8086  Intel Corporation\n"
    "\t9a49  TigerLake-LP GT2 [Iris Xe Graphics]\n"
    "C 03  Display controller\n";

// A fake DRM class folder with cards given as "name vendor device" and a PCI id database.
class ZULGraphicCardProbeTest : public ::testing::Test {
 protected:
  ZULGraphicCardProbeTest() {
    std::filesystem::create_directories(DrmDir());
    std::ofstream(PciIds()) << kPciIds;
  }

  std::string DrmDir() const { return _root + "/drm"; }
  std::string PciIds() const { return _root + "/pci.ids"; }

  // A null vendor or device leaves that file out, which plays a card whose identifier cannot be
  // read.
  void AddCard(const std::string& name, const char* vendor, const char* device) const {
    std::string dir = DrmDir() + "/" + name + "/device";
    std::filesystem::create_directories(dir);
    if (vendor) std::ofstream(dir + "/vendor") << vendor << "\n";
    if (device) std::ofstream(dir + "/device") << device << "\n";
  }

  // Declared before _root, since members are initialized in this order and _root takes its path
  // from the folder.
  ZULTemporaryFolder _folder{"vqm-drm"};
  const std::string _root = _folder.Path().string();
};

TEST_F(ZULGraphicCardProbeTest, NamesTheFirstCardFromTheDatabase) {
  static const struct {
    const char* vendor;
    const char* device;
    unsigned int wantID;
    const char* wantVendor;
    const char* wantDevice;
  } kCases[] = {
      {"0x10de", "0x1fb9", 0x10DE, "NVIDIA Corporation", "TU117GLM [Quadro T1000 Mobile]"},
      {"0x1002", "0x67df", 0x1002, "Advanced Micro Devices, Inc. [AMD/ATI]",
       "Ellesmere [Radeon RX 470/480/570/570X/580/580X/590]"},
      {"0x8086", "0x1234", 0x8086, "Intel Corporation", ""},  // device not in the database
      {"0x1af4", "0x1050", 0x1AF4, "", ""},                   // vendor not in the database
      {"0x1002", "0x0b37", 0x1002, "Advanced Micro Devices, Inc. [AMD/ATI]", ""},  // subsystem
      {"garbage", "0x1fb0", 0, "", ""},
      {nullptr, "0x1fb0", 0, "", ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(std::string(c.vendor ? c.vendor : "no vendor file") + " " + c.device);
    // Clears the card of the previous row; otherwise a row with a null vendor would still find the
    // earlier vendor file. AddCard creates the folder again.
    std::filesystem::remove_all(DrmDir());
    AddCard("card0", c.vendor, c.device);
    ZULGraphicCardProbe probe(DrmDir(), {PciIds()});
    EXPECT_EQ(probe.GetVendorID(), c.wantID);
    EXPECT_EQ(probe.GetVendorName(), c.wantVendor);
    EXPECT_EQ(probe.GetDeviceName(), c.wantDevice);
  }
}

// The connector would win with number 1 if its suffix were ignored, and would give 0x1002. It and
// the render node count as no card, so 2 wins over 10 and the answer is 0x10DE.
TEST_F(ZULGraphicCardProbeTest, TakesTheLowestCardNumberAndPassesOverConnectors) {
  AddCard("card10", "0x8086", "0x9a49");
  AddCard("card2", "0x10de", "0x1fb0");
  AddCard("card1-HDMI-A-1", "0x1002", "0x67df");
  AddCard("renderD128", "0x1002", "0x67df");
  ZULGraphicCardProbe probe(DrmDir(), {PciIds()});
  EXPECT_EQ(probe.GetVendorID(), 0x10DEu);
  EXPECT_EQ(probe.GetDeviceName(), "TU117GLM [Quadro T1000 Mobile]");
}

TEST_F(ZULGraphicCardProbeTest, UsesTheFirstDatabaseThatExists) {
  AddCard("card0", "0x8086", "0x9a49");
  ZULGraphicCardProbe probe(DrmDir(), {_root + "/missing.ids", PciIds()});
  EXPECT_EQ(probe.GetDeviceName(), "TigerLake-LP GT2 [Iris Xe Graphics]");
  // With no database to open, the vendor identifier still stands, because it is read from the
  // card's own file before the names are looked up.
  ZULGraphicCardProbe without(DrmDir(), {_root + "/missing.ids"});
  EXPECT_EQ(without.GetVendorID(), 0x8086u);
  EXPECT_EQ(without.GetDeviceName(), "");
}

TEST_F(ZULGraphicCardProbeTest, AMachineWithoutCardsGivesNothing) {
  // The first folder exists but is empty, the second does not exist; both have to end in the same
  // empty answers.
  for (const std::string& dir : {DrmDir(), _root + "/no-such-folder"}) {
    SCOPED_TRACE(dir);
    ZULGraphicCardProbe probe(dir, {PciIds()});
    EXPECT_EQ(probe.GetVendorID(), 0u);
    EXPECT_EQ(probe.GetVendorName(), "");
    EXPECT_EQ(probe.GetDeviceName(), "");
  }
}

}  // namespace
