/*
 * Runs the command with argument lists and checks its status, output and error text. The tests of
 * accepted input go through Devices, which asks for JSON and parses it, and mostly through Rows,
 * which flattens each device to one line so that a whole list, with its order, is compared at
 * once. Small fixtures and files written on the spot pin exact rows, while the installed database
 * is checked by lower bounds and sample names. The last test feeds input that must be refused and
 * looks at the message.
 */
#include "VqmDevicesCommand.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "VqmExitStatus.h"
#include "VqmTestProcess_testing.h"
#include "ZULTemporaryFolder_testing.h"

namespace {
using Json = nlohmann::ordered_json;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The Debian package pci.ids, which the test command installs.
const char kPciIds[] = "/usr/share/misc/pci.ids";

// A run that fails is recorded as a test failure with its error text, and the caller gets a null
// document instead of a parse error.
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
    // The identifier is printed as JSON writes it, in decimal: 0x1002 reads 4098, 0x10de reads
    // 4318 and 0x8086 reads 32902. A null one becomes "-", which keeps it apart from an empty
    // vendor word.
    rows.push_back(device["device"].get<std::string>() + " | " +
                   (device["vendorId"].is_null() ? "-" : device["vendorId"].dump()) + " | " +
                   device["vendor"].get<std::string>() + " | " + device["name"].get<std::string>());
  }
  return rows;
}

TEST(VqmDevicesCommandTest, ThePciIdsGiveTheMarketingNamesOfTheKnownVendorsEachOnce) {
  const Json document = Devices({"--pci-ids", VqmTestProcess::Fixture("devices/pci.ids")});
  EXPECT_THAT(document["source"].get<std::string>(), HasSubstr("the PCI id database"));
  // ElementsAre fixes the order and the number of rows, so a name listed twice would fail. The
  // rows also pin the normalising: "T1000 8GB" loses its memory size, but "Rev. A" stays as
  // "rev.a".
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
  // The host's identifier decides the vendor word even against the name: the NVIDIA device comes
  // out as intel. The vendorId stays null because the list lines themselves tell none.
  EXPECT_THAT(Rows(Devices({VqmTestProcess::Fixture("gpus.txt"), "--gpu-vendor-id", "0x8086"})),
              ElementsAre("NVIDIA T1000 8GB | - | intel | t1000",
                          "AMD Radeon(TM) Graphics | - | intel | radeon"));
}

// The classification over the whole installed database: the graphics families of each vendor
// are taken, the other functions of the same vendors are left out and counted by kind.
TEST(VqmDevicesCommandTest, TheInstalledDatabaseGivesGraphicsDevicesOnly) {
  // Without a path, --pci-ids reads the installed database, whose content depends on the package
  // installed.
  const Json document = Devices({"--pci-ids"});
  std::map<std::string, std::set<std::string>> perVendor;
  for (const Json& device : document["devices"]) {
    perVendor[device["vendor"].get<std::string>()].insert(device["device"].get<std::string>());
  }
  // Lower bounds rather than exact counts, so that a database with more devices still passes. A
  // vendor that is absent gets an empty set from operator[] and fails the comparison with size 0.
  EXPECT_GT(perVendor["nvidia"].size(), 500u) << kPciIds;
  EXPECT_GT(perVendor["amd"].size(), 500u);
  EXPECT_GT(perVendor["intel"].size(), 25u);
  // Each row is looked up by vendor word and exact name. "AHCI mode" stands under two vendors
  // because each has to leave it out by itself.
  static const struct {
    const char* vendor;
    const char* device;
    bool taken;
  } kCases[] = {
      {"intel", "UHD Graphics 630", true},
      {"intel", "Arc A770", true},
      {"intel", "Iris Xe Graphics", true},
      {"intel", "Data Center GPU Max 1550", true},
      {"intel", "Taylor Peak", false},
      {"intel", "Condor Peak", false},
      {"intel", "Kilmer Peak", false},
      {"intel", "AHCI mode", false},
      {"intel", "Alpine Ridge 2C 2015", false},
      {"nvidia", "T1000 8GB", true},
      {"nvidia", "GeForce RTX 3090", true},
      {"nvidia", "A100 PCIe 40GB", true},
      {"nvidia", "nForce 730a", false},
      {"amd", "Radeon RX 6800/6800 XT", true},
      {"amd", "Radeon HD 2900 GT", true},
      {"amd", "AHCI mode", false},
      {"amd", "RAID5 mode", false},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(perVendor[c.vendor].count(c.device), c.taken ? 1u : 0u)
        << c.vendor << " " << c.device;
  }
  for (const char* kind :
       {"audio", "USB", "storage", "network and wireless", "bridges and chipsets", "other"}) {
    // A kind missing from leftOut reads as 0 and so fails, like one that was counted as 0.
    EXPECT_GT(document["leftOut"].value(kind, 0), 0) << kind;
  }
  // --all-devices gives them back, each with its kind.
  std::map<std::string, std::string> kinds;
  const Json all = Devices({"--pci-ids", "--all-devices"});
  for (const Json& device : all["devices"]) {
    // The key is the name alone: where devices share a name, the kind of the last one stays.
    kinds[device["device"].get<std::string>()] = device["kind"];
  }
  EXPECT_EQ(kinds["Taylor Peak"], "network and wireless");
  EXPECT_EQ(kinds["RAID5 mode"], "storage");
  EXPECT_EQ(kinds["UHD Graphics 630"], "graphics");
}

TEST(VqmDevicesCommandTest, AmdMarketingNamesAddToTheDatabaseAndListsMayNameTheVendor) {
  ZULTemporaryFolder temporary("vqm-devices");
  const std::string ids = temporary.Path().string() + "/amdgpu.ids";
  // The same device identifier comes with three revisions, and two of them share a name, which
  // must give one row. The version line, the line without commas and the identifier that is not
  // hexadecimal must be skipped without failing the run. The temporary stream closes at the end of
  // the statement, so the file is complete before the command reads it.
  std::ofstream(ids) << "# List of AMDGPU IDs\n\n1.0.0\n73BF,\tC1,\tAMD Radeon RX 6900 XT\n"
                        "73BF,\tC3,\tAMD Radeon RX 6800\n73BF,\tC4,\tAMD Radeon RX 6800\n"
                        "no line of the form\nZZZZ,\t00,\tnot hexadecimal\n";
  const Json document =
      Devices({"--pci-ids=" + VqmTestProcess::Fixture("devices/pci.ids"), "--amdgpu-ids", ids});
  EXPECT_THAT(document["source"].get<std::string>(), HasSubstr("AMD's marketing names " + ids));
  std::vector<std::string> rows = Rows(document);
  // The marketing names come after the devices of the database, so the last two rows are the ones
  // added here.
  EXPECT_THAT(std::vector<std::string>(rows.end() - 2, rows.end()),
              ElementsAre("AMD Radeon RX 6900 XT | 4098 | amd | radeonrx6900xt",
                          "AMD Radeon RX 6800 | 4098 | amd | radeonrx6800"));
  const std::string list = temporary.Path().string() + "/list.txt";
  // One line for each way to give a vendor: a hexadecimal identifier, a vendor word and nothing.
  // The prefix is taken off the device name. The third line keeps an empty vendor although its
  // name begins with "AMD", as the name does not decide the vendor.
  std::ofstream(list) << "0x8086 Intel(R) UHD Graphics 630\nnvidia NVIDIA T1000\n"
                         "AMD Radeon(TM) Graphics\n";
  EXPECT_THAT(Rows(Devices({list})),
              ElementsAre("Intel(R) UHD Graphics 630 | 32902 | intel | uhdgraphics630",
                          "NVIDIA T1000 | 4318 | nvidia | t1000",
                          "AMD Radeon(TM) Graphics | - |  | radeon"));
}

// A folder of its own for the inputs that are refused.
class VqmDevicesInputTest : public ::testing::Test {
 protected:
  // Has to be declared before _folder: members are initialised in this order, and _folder takes
  // its path from it.
  ZULTemporaryFolder _temporary{"vqm-devices"};
  const std::string _folder = _temporary.Path().string();
};

TEST_F(VqmDevicesInputTest, SpecialLargeAndMissingFilesAreRefusedWithAMessage) {
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so the
  // command must refuse it by its file type instead of waiting.
  const std::string fifo = _folder + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string large = _folder + "/large.txt";
  std::ofstream(large).close();
  // One byte over the limit for a database: 16 << 20 is 16777216. resize_file needs an existing
  // file, hence the empty one made first, and extends it without the test writing the bytes.
  std::filesystem::resize_file(large, (16u << 20) + 1);
  const std::string longList = _folder + "/list.txt";
  std::ofstream(longList).close();
  // Lists have a smaller limit, 1 << 20 or 1048576 bytes, and this is again one byte more.
  std::filesystem::resize_file(longList, (1u << 20) + 1);
  // No host reports a name with a NUL byte: the library would see only the bytes before it.
  const std::string nul = _folder + "/nul.txt";
  // The length is given because a string built from the literal alone would end at the NUL: 6
  // bytes of "NVIDIA", the NUL, 9 of "T1000 8GB" and the newline make 17.
  std::ofstream(nul) << "AMD Radeon\n" << std::string("NVIDIA\0T1000 8GB\n", 17);
  const std::string nulDatabase = _folder + "/pci.ids";
  std::ofstream(nulDatabase) << "10de  NVIDIA Corporation\n"
                             << std::string("\t1eb8  TU104GL [Tesla\0 T4]\n", 27);
  // Starts with the quote that closes the device name, so a case that appends it also checks that
  // the name ends there.
  const std::string nulMessage = "\" holds a NUL byte; a host reports a device name as a C string";
  // The gpu and coverage rows check that other commands refuse such names too, each with its own
  // prefix. In the messages a NUL shows as the four characters \x00. The last row is refused for
  // its option, which UsesOption turns down, and not for its input.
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
       "holds no graphics device of a vendor"},
      {"nothing", {"devices"}, "give list files or --pci-ids [PATH]"},
      {"NUL in a list",
       {"devices", nul},
       "devices: the device name \"NVIDIA\\x00T1000 8GB" + nulMessage},
      {"NUL in gpu's list", {"gpu", "--file", nul}, "gpu: the device name \"NVIDIA\\x00T1000"},
      {"NUL in a corpus",
       {"coverage", "--devices", nul,
        VqmTestProcess::Fixture("graphic/VisQualityPresetDefinition.xml")},
       "coverage: the device name \"NVIDIA\\x00T1000"},
      {"NUL in the database",
       {"devices", "--pci-ids=" + nulDatabase},
       "\"Tesla\\x00 T4" + nulMessage},
      {"unused", {"devices", "--mode", "vr", "--pci-ids"}, "devices does not use --mode"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    const VqmTestProcess::Result run = VqmTestProcess::Run(c.args);
    EXPECT_EQ(run.status, VqmExitStatus::kUnusable);
    // Refused input must leave standard output empty, so a script never takes part of a list for a
    // result.
    EXPECT_EQ(run.out, "");
    EXPECT_THAT(run.err, HasSubstr(c.message));
  }
}
}  // namespace
