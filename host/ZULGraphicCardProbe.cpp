/*
 * Probes in one pass, inside the constructor: the lowest-numbered card folder gives the two
 * identifiers, then a database gives their names. The vendor identifier has to be stored before
 * the database is read, because the name search compares entries with that member. A missing card
 * or vendor identifier ends the probe early and leaves the names empty.
 */
#include "ZULGraphicCardProbe.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "ZULPciIds.h"

namespace {

// The number N of a DRM entry named "cardN", or -1 for any other entry (connectors such as
// "card0-HDMI-A-1", render nodes).
long CardNumber(const std::string& name) {
  // A bare "card" has to be refused here: the digit check below finds no fault in an empty rest,
  // and strtol would turn it into card 0.
  if (name.compare(0, 4, "card") != 0 || name.size() == 4) return -1;
  if (name.find_first_not_of("0123456789", 4) != std::string::npos) return -1;
  return std::strtol(name.c_str() + 4, nullptr, 10);
}

// The hexadecimal number of the first line of file ("0x10de"), 0 when unreadable.
unsigned int ReadHexFile(const std::string& path) {
  std::ifstream file(path);
  std::string text;
  if (!(file >> text)) return 0;
  // Base 16 accepts the "0x" prefix, and text that starts with no hexadecimal digit, such as
  // "garbage", gives 0.
  return static_cast<unsigned int>(std::strtoul(text.c_str(), nullptr, 16));
}

}  // namespace

ZULGraphicCardProbe::ZULGraphicCardProbe(const std::string& drmClassDir,
                                         const std::vector<std::string>& pciIdsFiles) {
  std::string card = _FindFirstCard(drmClassDir);
  if (card.empty()) return;
  _vendorID = ReadHexFile(card + "/device/vendor");
  unsigned int deviceID = ReadHexFile(card + "/device/device");
  if (_vendorID == 0) return;
  for (const std::string& path : pciIdsFiles) {
    if (_ReadNames(path, deviceID)) return;
  }
}

const ZULGraphicCardProbe& ZULGraphicCardProbe::GetMachine() {
  static const ZULGraphicCardProbe machine(
      "/sys/class/drm", {"/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids"});
  return machine;
}

std::string ZULGraphicCardProbe::_FindFirstCard(const std::string& drmClassDir) {
  std::error_code error;
  // With an error code a missing folder does not throw; the loop is then skipped and the result
  // stays empty.
  std::filesystem::directory_iterator entries(drmClassDir, error);
  std::string first;
  long firstNumber = -1;
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    std::string name = entries->path().filename().string();
    long number = CardNumber(name);
    // Directory order is unspecified, so numbers are compared: 2 comes before 10, though "card10"
    // sorts before "card2" as text.
    if (number >= 0 && (firstNumber < 0 || number < firstNumber)) {
      firstNumber = number;
      first = entries->path().string();
    }
  }
  return first;
}

bool ZULGraphicCardProbe::_ReadNames(const std::string& path, unsigned int deviceID) {
  std::ifstream file(path);
  if (!file) return false;
  bool inVendor = false;
  std::string line;
  while (std::getline(file, line)) {
    const ZULPciIds::Entry entry = ZULPciIds::ReadLine(line);
    if (entry.kind == ZULPciIds::KindVendor || entry.kind == ZULPciIds::KindClasses) {
      // The next vendor or class line closes the card's vendor block, so an equal device
      // identifier under another vendor is not taken.
      if (inVendor) break;
      inVendor = entry.kind == ZULPciIds::KindVendor && entry.id == _vendorID;
      if (inVendor) _vendorName = entry.name;
    } else if (inVendor && entry.kind == ZULPciIds::KindDevice && entry.id == deviceID) {
      _deviceName = entry.name;
      break;
    }
  }
  return true;
}
