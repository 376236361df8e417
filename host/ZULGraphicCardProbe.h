// ZULGraphicCardProbe: what a Linux machine reports about its graphics device, the defaults of the
// host's graphics-card queries (ZULGraphicCard.h). It reads the PCI vendor and device identifiers
// of the first DRM card ("cardN" with the lowest N, below the DRM class folder, files
// "device/vendor" and "device/device") and takes the vendor and device names from a PCI id
// database (the "pci.ids" text format) when one is installed.
//
// Nothing found gives "" and 0: a machine without a DRM card, or a card that the database does
// not name, is no failure. The probe never throws on missing or malformed files. A plain value,
// filled by its constructor; the machine's probe is made once per process (thread-safe).
#ifndef ZUL_GRAPHIC_CARD_PROBE_H
#define ZUL_GRAPHIC_CARD_PROBE_H

#include <string>
#include <vector>

#include "ZULHostExport.h"

class ZUL_HOST_API ZULGraphicCardProbe {
 public:
  // Probes the DRM class folder drmClassDir, naming the card from the first of pciIdsFiles that
  // can be opened.
  ZULGraphicCardProbe(const std::string& drmClassDir, const std::vector<std::string>& pciIdsFiles);

  // The probe of the running machine: "/sys/class/drm", with the database
  // "/usr/share/misc/pci.ids" or else "/usr/share/hwdata/pci.ids".
  static const ZULGraphicCardProbe& GetMachine();

  // The device name of the database ("" when not found).
  const std::string& GetDeviceName() const { return _deviceName; }
  // The PCI vendor identifier of the card (0 when there is no card).
  unsigned int GetVendorID() const { return _vendorID; }
  // The vendor name of the database ("" when not found).
  const std::string& GetVendorName() const { return _vendorName; }

 private:
  // The folder of the first DRM card below drmClassDir, "" when there is none.
  static std::string _FindFirstCard(const std::string& drmClassDir);
  // Reads the names of the card's vendor and device from the database at path; false when the
  // file cannot be opened.
  bool _ReadNames(const std::string& path, unsigned int deviceID);

  std::string _deviceName;
  unsigned int _vendorID = 0;
  std::string _vendorName;
};

#endif
