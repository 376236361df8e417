// VqmDeviceCorpus: graphics device names as a host reports them, each with the PCI vendor
// identifier when its source tells it, and what the library makes of it: the normalised name and
// the vendor word that "GPUGroup" sections are matched against. The names come from a list file
// (one a line; blank lines and lines starting with "#" are passed over) or from a PCI id database
// ("pci.ids"): the marketing names of the devices of every vendor for which the library has a
// vendor word, one per name of a bracket's "A / B" list, each name once per vendor. Both files
// are outside input, read through VqmInputFile. Used by "vqm gpu --file", "vqm devices" and
// "vqm coverage". REQUIRES: the session has loaded the library. Not thread-safe.
#ifndef VQM_DEVICE_CORPUS_H
#define VQM_DEVICE_CORPUS_H

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

class VqmDeviceCorpus {
 public:
  struct Device {
    std::string device;
    // The PCI vendor identifier; none for a list's names, which the host's identifier goes with.
    std::optional<unsigned int> vendorId;
    std::string name;
    std::string vendor;
  };

  // Debian's PCI id database.
  static constexpr const char* kDefaultPciIds = "/usr/share/misc/pci.ids";
  // The largest list file read, and the largest database (today's is 1.3 MB).
  static constexpr std::size_t kMaxListBytes = 1u << 20;
  static constexpr std::size_t kMaxPciIdsBytes = 16u << 20;

  // Where a command takes its devices from: list files, a PCI id database ("" for the default).
  struct Source {
    std::vector<std::string> lists;
    std::optional<std::string> pciIds;
    // Declares --pci-ids [PATH] and, under listOption ("--devices"; a positional argument for a
    // name without dashes), the list files.
    void Declare(CLI::App& subcommand, const char* listOption);
    // Adds the devices of the source to corpus, the default database when nothing is given and
    // withDefault: 0, or 2 with error set.
    int Load(VqmDeviceCorpus& corpus, bool withDefault, std::string& error) const;
    // The source for people: "the PCI id database /usr/share/misc/pci.ids", "devices.txt".
    std::string Describe(bool withDefault) const;
  };

  // Adds the names of the list file at path: 0, or 2 with error naming the file and saying why.
  int ReadList(const std::string& path, std::string& error);
  // Adds the devices of the database at path: 0, or 2 with error set as for ReadList (also when
  // the library has a vendor word for no vendor identifier of the database).
  int ReadPciIds(const std::string& path, std::string& error);
  // Adds the devices of the database text.
  void AddPciIds(const std::string& text);
  // Adds names, with the host's vendor identifier.
  void AddNames(const std::vector<std::string>& names);

  // Sets the normalised name and vendor word of each device as the library identifies it, the
  // host reporting the device (and its vendor identifier, when it has one): 0, or 1 with error.
  int Identify(std::string& error);

  const std::vector<Device>& GetDevices() const { return _devices; }

  // How the identifier is written: "0x10de".
  static std::string VendorIdText(unsigned int id);

 private:
  std::vector<Device> _devices;
};

#endif
