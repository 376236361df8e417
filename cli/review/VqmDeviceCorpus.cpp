/*
 * Collects graphics device names from list files, a PCI id database and AMD's marketing names,
 * then has the library identify each one. Source::Load reads the files in that order, and Identify
 * runs afterwards to fill in the normalised name and vendor word. Database and AMD names go
 * through _Add, which keeps one per vendor, while names from lists are appended as they come. The
 * library sees a device only through the graphics card name and vendor identifier set for the
 * whole process, so AddPciIds and Identify overwrite those and must not run beside other users of
 * them.
 */
#include "VqmDeviceCorpus.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "VisQualityElementTable.h"
#include "VisQualityGPUIdentity.h"
#include "VqmExitStatus.h"
#include "VqmInputFile.h"
#include "ZULGraphicCard.h"
#include "ZULPciIds.h"

namespace {
// AMD's vendor identifier, that of every name of amdgpu.ids.
constexpr unsigned int kAMD = 0x1002;
// The longest marketing name taken from amdgpu.ids.
constexpr std::size_t kLongestAmdgpuName = 256;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Signs, blanks and a "0x" prefix are refused, and the length limit keeps a later conversion from
// overflowing.
bool IsHexadecimal(std::string_view text, std::size_t most) {
  if (text.empty() || text.size() > most) return false;
  for (char c : text) {
    // The cast is needed because isxdigit is undefined for a negative char, such as a byte of a
    // UTF-8 name.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool IsRegularFile(const std::string& path) {
  // stat follows symbolic links, so a link to a regular file counts; a missing path gives false.
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The vendor that a list line starts with, an identifier "0x10de" or a vendor word of the
// library in lower case, followed by blanks; the line keeps the name only.
std::optional<unsigned int> TakeVendor(std::string& line) {
  // A line of a single word has no vendor, even when that word is one: it is taken as the name.
  const std::size_t end = line.find_first_of(" \t");
  if (end == std::string::npos) return std::nullopt;
  const std::string word = line.substr(0, end);
  std::optional<unsigned int> id;
  // "0x8086 Intel(R) UHD Graphics 630" gives 0x8086 and leaves "Intel(R) UHD Graphics 630". With
  // more than five digits the word stays part of the name.
  if (word.size() > 2 && word.compare(0, 2, "0x") == 0 && IsHexadecimal(word.substr(2), 5)) {
    id = static_cast<unsigned int>(std::stoul(word.substr(2), nullptr, 16));
  }
  // The comparison is exact, so a name starting with "Intel" is not mistaken for the lower-case
  // vendor word.
  for (const auto& vendor : VisQualityElementTable::kVendorWords) {
    if (word == vendor.word) id = static_cast<unsigned int>(vendor.id);
  }
  const std::size_t name = line.find_first_not_of(" \t", end);
  // The line is changed only once both a vendor and a name are found; otherwise the caller keeps
  // it whole.
  if (!id || name == std::string::npos) return std::nullopt;
  line.erase(0, name);
  return id;
}

// The vendor word that the library gives the vendor identifier id.
std::string VendorWord(unsigned int id) {
  // Leaves id set as the host's vendor identifier, so the caller has to save the real one and put
  // it back.
  ZULSetGraphicCardVendorID(static_cast<EVendorID>(id));
  ZULUnicodeString name, vendor;
  VisQualityGPUIdentity::Identify(name, vendor);
  return vendor.ToStdString();
}
}  // namespace

void VqmDeviceCorpus::Source::Declare(CLI::App& subcommand, const char* listOption) {
  subcommand
      .add_option(listOption, lists,
                  "File of device names, one a line (repeatable; - for standard input)")
      ->type_name("LIST")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  // The path may be left out; Load takes an empty one as the default database.
  subcommand
      .add_option("--pci-ids", pciIds,
                  std::string("PCI id database (pci.ids) whose graphics devices to take; "
                              "default: ") +
                      kDefaultPciIds)
      ->type_name("[PATH]")
      ->expected(0, 1);
  subcommand
      .add_option("--amdgpu-ids", amdgpuIds,
                  std::string("AMD's marketing names (libdrm's amdgpu.ids) to add; read from ") +
                      kDefaultAmdgpuIds + " with the default PCI id database when it is there")
      ->type_name("PATH");
  subcommand.add_flag("--all-devices", allDevices,
                      "Take every device of the PCI id database, not only the graphics devices");
}

int VqmDeviceCorpus::Source::Load(VqmDeviceCorpus& corpus, bool withDefault,
                                  std::string& error) const {
  for (const std::string& list : lists) {
    if (corpus.ReadList(list, error) != 0) return VqmExitStatus::kUnusable;
  }
  // Lists alone end here, and lists with --pci-ids go on to add the database. With neither,
  // withDefault decides whether the default database is read.
  if (!pciIds && !(withDefault && lists.empty())) {
    return amdgpuIds ? corpus.ReadAmdgpuIds(*amdgpuIds, error) : 0;
  }
  const bool debian = !pciIds || pciIds->empty();
  if (corpus.ReadPciIds(debian ? kDefaultPciIds : *pciIds, allDevices, error) != 0)
    return VqmExitStatus::kUnusable;
  // A path given by the user must be readable. The default file is added only beside the default
  // database, and its absence is no error.
  if (amdgpuIds) return corpus.ReadAmdgpuIds(*amdgpuIds, error);
  if (debian && IsRegularFile(kDefaultAmdgpuIds)) {
    return corpus.ReadAmdgpuIds(kDefaultAmdgpuIds, error);
  }
  return 0;
}

VqmInputFile::Inputs VqmDeviceCorpus::Source::Inputs(const std::string& listName) const {
  VqmInputFile::Inputs inputs;
  // Holds only what the command line gave; the default paths that Load falls back on are not
  // added.
  for (const std::string& list : lists) inputs.emplace_back(listName, list);
  if (pciIds) inputs.emplace_back("--pci-ids", *pciIds);
  if (amdgpuIds) inputs.emplace_back("--amdgpu-ids", *amdgpuIds);
  return inputs;
}

std::string VqmDeviceCorpus::DescribeSources() const {
  std::string text;
  for (const std::string& source : _sources) text += (text.empty() ? "" : ", ") + source;
  return text;
}

int VqmDeviceCorpus::ReadList(const std::string& path, std::string& error) {
  std::string text;
  if (VqmInputFile::Read(path, kMaxListBytes, text, error) != 0) {
    // Read has left the reason in error, which becomes the end of the full message.
    error = "cannot read " + VqmInputFile::NameOf(path) + ": " + error;
    return VqmExitStatus::kUnusable;
  }
  for (std::string& line : VqmInputFile::NameLines(text)) {
    // TakeVendor strips the vendor from line, so it has to run before line is stored as the name.
    const std::optional<unsigned int> vendorId = TakeVendor(line);
    // Appended without _Add, so repeated names stay, in the order of the list.
    _devices.push_back({line, vendorId, "", ""});
  }
  _sources.push_back(VqmInputFile::NameOf(path));
  return 0;
}

int VqmDeviceCorpus::ReadPciIds(const std::string& path, bool allDevices, std::string& error) {
  std::string text;
  if (VqmInputFile::Read(path, kMaxPciIdsBytes, text, error) != 0) {
    error = "cannot read " + VqmInputFile::NameOf(path) + ": " + error;
    return VqmExitStatus::kUnusable;
  }
  // Lists may already have filled the corpus, so only growth shows that the database gave
  // something.
  const std::size_t before = _devices.size();
  AddPciIds(text, allDevices);
  if (_devices.size() == before) {
    error = VqmInputFile::NameOf(path) +
            " holds no graphics device of a vendor for which the library has a vendor " +
            "word of its own";
    return VqmExitStatus::kUnusable;
  }
  _sources.push_back("the PCI id database " + VqmInputFile::NameOf(path));
  return 0;
}

int VqmDeviceCorpus::ReadAmdgpuIds(const std::string& path, std::string& error) {
  std::string text;
  if (VqmInputFile::Read(path, kMaxListBytes, text, error) != 0) {
    error = "cannot read " + VqmInputFile::NameOf(path) + ": " + error;
    return VqmExitStatus::kUnusable;
  }
  // Unlike the PCI id database, a file that yields no names is accepted.
  AddAmdgpuIds(text);
  _sources.push_back("AMD's marketing names " + VqmInputFile::NameOf(path));
  return 0;
}

void VqmDeviceCorpus::AddAmdgpuIds(const std::string& text) {
  for (std::string& line : VqmInputFile::NameLines(text)) {
    // "DEVICE,<tab>REVISION,<tab>NAME": four and two hexadecimal digits.
    const std::size_t first = line.find(',');
    // When there is no first comma, npos is passed on, since npos + 1 would wrap to 0 and search
    // from the start.
    const std::size_t second = first == std::string::npos ? first : line.find(',', first + 1);
    // Only the first two commas separate fields, so a name may hold commas itself.
    if (second == std::string::npos) continue;
    std::string_view device(line.data(), first);
    // For "1234,<tab>C1,<tab>Name" the commas are at 4 and 8, which gives the 3 characters
    // "<tab>C1", and "C1" once the blank is removed.
    std::string_view revision(line.data() + first + 1, second - first - 1);
    while (!revision.empty() && IsBlank(revision.front())) revision.remove_prefix(1);
    std::string name = line.substr(second + 1);
    // For a name of blanks only, find_first_not_of gives npos and the erase empties it; the check
    // below then passes over the line.
    name.erase(0, name.find_first_not_of(" \t"));
    while (!name.empty() && IsBlank(name.back())) name.pop_back();
    const bool control = std::any_of(name.begin(), name.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (!IsHexadecimal(device, 4) || !IsHexadecimal(revision, 2) || name.empty() ||
        name.size() > kLongestAmdgpuName || control) {
      continue;
    }
    // The device and revision only prove the form of the line. Names repeated for several
    // revisions, or already taken from the database under AMD's identifier, are dropped by _Add.
    _Add({std::move(name), kAMD, "", ""});
  }
}

bool VqmDeviceCorpus::_Add(Device device) {
  const auto key = std::make_pair(device.vendorId.value_or(0), device.device);
  // The index entry is the position that the push_back below fills, so the two must stay in this
  // order.
  if (!_index.emplace(key, _devices.size()).second) return false;
  _devices.push_back(std::move(device));
  return true;
}

void VqmDeviceCorpus::AddPciIds(const std::string& text, bool allDevices) {
  // VendorWord overwrites the host's vendor identifier, so it is kept here and put back after the
  // last lookup.
  EVendorID hostId = VendorUnknown;
  ZULGetGraphicCardVendorID(hostId);
  // A vendor is known when the library gives its identifier a word that no unknown one gets:
  // not with an override or a test harness, which give every identifier the same word.
  const std::string unknownWord = VendorWord(0);
  std::map<unsigned int, bool> known;
  // Every name of the database once per vendor: a graphics device when any of its entries is one.
  std::vector<Device> found;
  // Maps a vendor and name to its position in found, so that a later entry can correct the kind.
  std::map<std::pair<unsigned int, std::string>, std::size_t> index;
  ZULPciIds::ForEachDevice(
      text, [&](const ZULPciIds::Entry& vendor, const ZULPciIds::Entry& device) {
        // Caches the answer, so the library is asked once per vendor and not once per device.
        auto [entry, isNew] = known.try_emplace(vendor.id, false);
        if (isNew) {
          const std::string word = VendorWord(vendor.id);
          entry->second = !word.empty() && word != unknownWord;
        }
        // Devices of such vendors are not counted in _leftOut either.
        if (!entry->second) return;
        std::vector<std::string> names = ZULPciIds::MarketingNames(device.name);
        const auto kind = VqmPciClassification::Classify(vendor.id, device.name, names);
        for (std::string& name : names) {
          // The key copies name, which leaves it free to be moved into found below.
          const auto [at, added] = index.try_emplace({vendor.id, name}, found.size());
          if (added) {
            found.push_back({std::move(name), vendor.id, "", "", kind});
          } else if (kind == VqmPciClassification::KindGraphics) {
            // The kind only ever changes towards graphics: a name met first as another kind
            // becomes graphics, and a later entry of another kind does not undo that.
            found[at->second].kind = kind;
          }
        }
      });
  ZULSetGraphicCardVendorID(hostId);
  // The choice waits until the whole text is read, because the last entry may still make a name a
  // graphics device.
  for (Device& device : found) {
    if (allDevices || device.kind == VqmPciClassification::KindGraphics) {
      _Add(std::move(device));
    } else {
      ++_leftOut[device.kind];
    }
  }
}

void VqmDeviceCorpus::AddNames(const std::vector<std::string>& names) {
  // Added without a check for duplicates, like the names of a list.
  for (const std::string& name : names) _devices.push_back({name, std::nullopt, "", ""});
}

int VqmDeviceCorpus::Identify(std::string& error) {
  EVendorID hostId = VendorUnknown;
  ZULGetGraphicCardVendorID(hostId);
  for (Device& device : _devices) {
    // A host reports its device's name as a C string: a name with a NUL byte is no name a host
    // can report, and the library would see only the bytes before it.
    if (device.device.find('\0') != std::string::npos) {
      error = "the device name \"" + device.device +
              "\" holds a NUL byte; a host reports a device name as a C string, which ends at "
              "the first NUL";
      ZULSetGraphicCardVendorID(hostId);
      return VqmExitStatus::kUnusable;
    }
    ZULSetGraphicCardName(device.device.c_str());
    // Set anew for each device, so a name without an identifier gets the host's and not that of
    // the device before it, for example 0x1002 after an AMD one.
    ZULSetGraphicCardVendorID(static_cast<EVendorID>(device.vendorId.value_or(hostId)));
    ZULUnicodeString name, vendor;
    if (VisQualityGPUIdentity::Identify(name, vendor) != 0) {
      error = "the library cannot identify " + device.device;
      return 1;
    }
    // The reported name in device stays as it was; only the library's results are filled in.
    device.name = name.ToStdString();
    device.vendor = vendor.ToStdString();
  }
  ZULSetGraphicCardVendorID(hostId);
  return 0;
}

std::string VqmDeviceCorpus::VendorIdText(unsigned int id) {
  // Room enough for a 32-bit identifier: "0x", 8 digits and the NUL take 11 bytes. Short
  // identifiers are padded to four digits, so 0 gives "0x0000".
  char text[16];
  std::snprintf(text, sizeof text, "0x%04x", id);
  return text;
}
