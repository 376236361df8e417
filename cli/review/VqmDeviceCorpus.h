// VqmDeviceCorpus: graphics device names as a host reports them, each with the PCI vendor
// identifier when its source tells it, and what the library makes of it: the normalised name and
// the vendor word that "GPUGroup" sections are matched against. The names come from
//  - a list file: one a line, blank lines and lines starting with "#" passed over; a line may
//    start with its vendor, an identifier ("0x8086 Intel(R) UHD Graphics 630") or a vendor word
//    of the library in lower case ("intel Intel(R) UHD Graphics 630"), then blanks;
//  - a PCI id database ("pci.ids"): the marketing names of the graphics devices
//    (VqmPciClassification; all devices on demand) of every vendor for which the library has a
//    vendor word, one per name of a bracket's "A / B" list, each name once per vendor;
//  - AMD's list of marketing names ("amdgpu.ids" of libdrm: "DEVICE,\tREVISION,\tNAME" lines),
//    each name once, as devices of AMD.
// Every file is outside input, read through VqmInputFile. Used by "vqm gpu --file", "vqm devices"
// and "vqm coverage". REQUIRES: the session has loaded the library. Not thread-safe.
#ifndef VQM_DEVICE_CORPUS_H
#define VQM_DEVICE_CORPUS_H

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "VqmInputFile.h"
#include "VqmPciClassification.h"

class VqmDeviceCorpus {
 public:
  struct Device {
    std::string device;
    // The PCI vendor identifier; none for a list's names, which the host's identifier goes with.
    std::optional<unsigned int> vendorId;
    std::string name;
    std::string vendor;
    // What the PCI id database's entry is; graphics for the other sources.
    VqmPciClassification::EKind kind = VqmPciClassification::KindGraphics;
  };

  // Debian's PCI id database, and libdrm's AMD marketing names.
  static constexpr const char* kDefaultPciIds = "/usr/share/misc/pci.ids";
  static constexpr const char* kDefaultAmdgpuIds = "/usr/share/libdrm/amdgpu.ids";
  // The largest list file read, and the largest database (today's is 1.3 MB).
  static constexpr std::size_t kMaxListBytes = 1u << 20;
  static constexpr std::size_t kMaxPciIdsBytes = 16u << 20;

  // Where a command takes its devices from: list files, a PCI id database ("" for the default).
  struct Source {
    std::vector<std::string> lists;
    std::optional<std::string> pciIds;
    std::optional<std::string> amdgpuIds;
    bool allDevices = false;
    // Declares --pci-ids [PATH], --amdgpu-ids PATH, --all-devices and, under listOption
    // ("--devices"; a positional argument for a name without dashes), the list files.
    void Declare(CLI::App& subcommand, const char* listOption);
    // Adds the devices of the source to corpus, the default database when nothing is given and
    // withDefault: 0, or VqmExitStatus::kUnusable with error set. With the default database, the
    // default amdgpu.ids too when it is there; --amdgpu-ids PATH reads that one whatever the
    // database.
    int Load(VqmDeviceCorpus& corpus, bool withDefault, std::string& error) const;
    // The files of the source as the command line names them, each list under listName.
    VqmInputFile::Inputs Inputs(const std::string& listName) const;
  };

  // Adds the names of the list file at path: 0, or VqmExitStatus::kUnusable with error naming the
  // file and saying why.
  int ReadList(const std::string& path, std::string& error);
  // Adds the devices of the database at path: 0, or VqmExitStatus::kUnusable with error set as for
  // ReadList (also when the library has a vendor word for no vendor identifier of the database).
  // Takes the graphics devices only, unless allDevices.
  int ReadPciIds(const std::string& path, bool allDevices, std::string& error);
  // Adds the devices of the database text: the graphics devices, or all with allDevices.
  void AddPciIds(const std::string& text, bool allDevices = false);
  // Adds the names of AMD's marketing names at path: 0, or VqmExitStatus::kUnusable with error set
  // as for ReadList.
  int ReadAmdgpuIds(const std::string& path, std::string& error);
  // Adds the names of the text of an amdgpu.ids file; lines of another form are passed over.
  void AddAmdgpuIds(const std::string& text);
  // Adds names, with the host's vendor identifier.
  void AddNames(const std::vector<std::string>& names);

  // Sets the normalised name and vendor word of each device as the library identifies it, the
  // host reporting the device (and its vendor identifier, when it has one): 0; 1 with error when
  // the library cannot identify one; VqmExitStatus::kUnusable with error for a name that holds
  // a NUL byte (no host reports one, and the library would read it only up to the NUL).
  int Identify(std::string& error);

  const std::vector<Device>& GetDevices() const { return _devices; }
  // The number of the database's names left out, by kind (graphics never).
  const std::map<VqmPciClassification::EKind, std::size_t>& GetLeftOut() const { return _leftOut; }
  // The files read, for people: "devices.txt, the PCI id database /usr/share/misc/pci.ids,
  // AMD's marketing names /usr/share/libdrm/amdgpu.ids".
  std::string DescribeSources() const;

  // How the identifier is written: "0x10de".
  static std::string VendorIdText(unsigned int id);

 private:
  // Adds a device unless its vendor has a device of that name: true when added.
  bool _Add(Device device);

  std::vector<Device> _devices;
  // The devices by vendor identifier (0 for none) and name.
  std::map<std::pair<unsigned int, std::string>, std::size_t> _index;
  std::map<VqmPciClassification::EKind, std::size_t> _leftOut;
  std::vector<std::string> _sources;
};

#endif
