/*
 * Runs the parser over single lines, a small database and sample device names. The first test
 * fixes how one line is classified, the second how lines combine into vendor and device pairs, and
 * the third how bracketed names are split.
 */
#include "ZULPciIds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The rejected lines also expect identifier 0 and an empty name, so a line that fails halfway must
// leave nothing behind in the entry. "10de" is too short, "10deNVIDIA" has no blank after its
// digits, and "10de" followed by blanks has no name.
TEST(ZULPciIdsTest, ReadsVendorAndDeviceEntriesAndPassesOverTheRest) {
  static const struct {
    const char* line;
    ZULPciIds::EKind kind;
    unsigned int id;
    const char* name;
  } kCases[] = {
      {"10de  NVIDIA Corporation", ZULPciIds::KindVendor, 0x10DE, "NVIDIA Corporation"},
      {"\t1fb0  TU117GL [T1000 8GB]", ZULPciIds::KindDevice, 0x1FB0, "TU117GL [T1000 8GB]"},
      {"\t\t1028 12db  T1000 8GB", ZULPciIds::KindOther, 0, ""},
      {"# 10de  a comment", ZULPciIds::KindOther, 0, ""},
      {"C 03  Display controller", ZULPciIds::KindClasses, 0, ""},
      {"10dg  Not hexadecimal", ZULPciIds::KindOther, 0, ""},
      {"10de", ZULPciIds::KindOther, 0, ""},
      {"10deNVIDIA", ZULPciIds::KindOther, 0, ""},
      {"10de    ", ZULPciIds::KindOther, 0, ""},
      {"\t", ZULPciIds::KindOther, 0, ""},
      {"", ZULPciIds::KindOther, 0, ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    const ZULPciIds::Entry entry = ZULPciIds::ReadLine(c.line);
    EXPECT_EQ(entry.kind, c.kind);
    EXPECT_EQ(entry.id, c.id);
    EXPECT_EQ(entry.name, c.name);
  }
}

// The text mixes both line endings and puts a device before the first vendor and another vendor
// after the class list; neither of these two may be visited. The subsystem line with two tabs must
// not count as a device either.
TEST(ZULPciIdsTest, VisitsEachDeviceWithItsVendorUpToTheClassList) {
  const char* text =
      "# List of PCI ID's\r\n"
      "\t0001  a device before any vendor\n"
      "1002  Advanced Micro Devices, Inc. [AMD/ATI]\n"
      "\t7480  Navi 33 [Radeon RX 7600/7600 XT/7600M XT/7600S/7700S / PRO W7600]\r\n"
      "\t\t1002 0e0d  Radeon RX 7600\n"
      "10de  NVIDIA Corporation\n"
      "\t1fb0  TU117GL [T1000 8GB]\n"
      "C 03  Display controller\n"
      "\t00  VGA compatible controller\n"
      "8086  Intel Corporation\n"
      "\t3e92  CoffeeLake-S GT2 [UHD Graphics 630]";
  std::vector<std::string> seen;
  ZULPciIds::ForEachDevice(text, [&](const ZULPciIds::Entry& vendor,
                                     const ZULPciIds::Entry& device) {
    seen.push_back(std::to_string(vendor.id) + " " + std::to_string(device.id) + " " + device.name);
  });
  // Identifiers are printed in decimal: 0x1002 is 4098, 0x7480 is 29824, 0x10DE is 4318 and 0x1FB0
  // is 8112. The first name must also have lost its carriage return.
  EXPECT_THAT(seen, ElementsAre("4098 29824 Navi 33 [Radeon RX 7600/7600 XT/7600M XT/7600S/7700S / "
                                "PRO W7600]",
                                "4318 8112 TU117GL [T1000 8GB]"));
}

TEST(ZULPciIdsTest, MarketingNamesAreTheBracketsWithTheirListsSplit) {
  EXPECT_THAT(ZULPciIds::MarketingNames("TU117GL [T1000 8GB]"), ElementsAre("T1000 8GB"));
  EXPECT_THAT(ZULPciIds::MarketingNames("GA102 [GeForce RTX 3080 / RTX 3090]"),
              ElementsAre("GeForce RTX 3080", "RTX 3090"));
  // Only a slash with a space on both sides separates names.
  EXPECT_THAT(ZULPciIds::MarketingNames("Navi 33 [Radeon RX 7600/7600 XT / PRO W7600]"),
              ElementsAre("Radeon RX 7600/7600 XT", "PRO W7600"));
  // Text between two brackets is dropped, and the names follow in the order of the brackets.
  EXPECT_THAT(ZULPciIds::MarketingNames("80333 [SuperTrak EX8350], 80331 [SuperTrak EX8300]"),
              ElementsAre("SuperTrak EX8350", "SuperTrak EX8300"));
  EXPECT_THAT(ZULPciIds::MarketingNames("Stoney PCIe [GFX,GPP] Bridge [4:0]"),
              ElementsAre("GFX,GPP", "4:0"));
  // In turn: no bracket, one never closed, brackets whose pieces are all empty, and a closing
  // bracket before the opening one.
  for (const char* none : {"HD Graphics 530", "Broken [bracket", "Empty [] and [ / ]", "]["}) {
    SCOPED_TRACE(none);
    EXPECT_THAT(ZULPciIds::MarketingNames(none), IsEmpty());
  }
}
}  // namespace
