#include "VqmDeviceCorpus.h"

#include <cstdio>
#include <map>
#include <set>
#include <utility>

#include "VisQualityGPUIdentity.h"
#include "VqmInputFile.h"
#include "ZULGraphicCard.h"
#include "ZULPciIds.h"

namespace {
// The vendor word that the library gives the vendor identifier id.
std::string VendorWord(unsigned int id) {
  ZULSetGraphicCardVendorID(static_cast<EVendorID>(id));
  ZULUnicodeString name, vendor;
  VisQualityGPUIdentity::Identify(name, vendor);
  return vendor.ToStdString();
}
}  // namespace

void VqmDeviceCorpus::Source::Declare(CLI::App& subcommand, const char* listOption) {
  subcommand.add_option(listOption, lists, "File of device names, one a line (repeatable)")
      ->type_name("LIST")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  subcommand
      .add_option("--pci-ids", pciIds,
                  std::string("PCI id database (pci.ids) whose graphics devices to take; "
                              "default: ") +
                      kDefaultPciIds)
      ->type_name("[PATH]")
      ->expected(0, 1);
}

int VqmDeviceCorpus::Source::Load(VqmDeviceCorpus& corpus, bool withDefault,
                                  std::string& error) const {
  for (const std::string& list : lists) {
    if (corpus.ReadList(list, error) != 0) return 2;
  }
  if (pciIds || (withDefault && lists.empty())) {
    return corpus.ReadPciIds(pciIds && !pciIds->empty() ? *pciIds : kDefaultPciIds, error);
  }
  return 0;
}

std::string VqmDeviceCorpus::Source::Describe(bool withDefault) const {
  std::string text;
  for (const std::string& list : lists) text += (text.empty() ? "" : ", ") + list;
  if (pciIds || (withDefault && lists.empty())) {
    text += (text.empty() ? "" : ", ") + std::string("the PCI id database ") +
            (pciIds && !pciIds->empty() ? *pciIds : kDefaultPciIds);
  }
  return text;
}

int VqmDeviceCorpus::ReadList(const std::string& path, std::string& error) {
  std::string text;
  if (VqmInputFile::Read(path, kMaxListBytes, text, error) != 0) {
    error = "cannot read " + path + ": " + error;
    return 2;
  }
  AddNames(VqmInputFile::NameLines(text));
  return 0;
}

int VqmDeviceCorpus::ReadPciIds(const std::string& path, std::string& error) {
  std::string text;
  if (VqmInputFile::Read(path, kMaxPciIdsBytes, text, error) != 0) {
    error = "cannot read " + path + ": " + error;
    return 2;
  }
  const std::size_t before = _devices.size();
  AddPciIds(text);
  if (_devices.size() == before) {
    error =
        path + " holds no device of a vendor for which the library has a vendor word of its own";
    return 2;
  }
  return 0;
}

void VqmDeviceCorpus::AddPciIds(const std::string& text) {
  EVendorID hostId = VendorUnknown;
  ZULGetGraphicCardVendorID(hostId);
  // A vendor is known when the library gives its identifier a word that no unknown one gets:
  // not with an override or a test harness, which give every identifier the same word.
  const std::string unknownWord = VendorWord(0);
  std::map<unsigned int, bool> known;
  std::set<std::pair<unsigned int, std::string>> added;
  ZULPciIds::ForEachDevice(text,
                           [&](const ZULPciIds::Entry& vendor, const ZULPciIds::Entry& device) {
                             auto [entry, isNew] = known.try_emplace(vendor.id, false);
                             if (isNew) {
                               const std::string word = VendorWord(vendor.id);
                               entry->second = !word.empty() && word != unknownWord;
                             }
                             if (!entry->second) return;
                             for (std::string& name : ZULPciIds::MarketingNames(device.name)) {
                               if (added.emplace(vendor.id, name).second) {
                                 _devices.push_back({std::move(name), vendor.id, "", ""});
                               }
                             }
                           });
  ZULSetGraphicCardVendorID(hostId);
}

void VqmDeviceCorpus::AddNames(const std::vector<std::string>& names) {
  for (const std::string& name : names) _devices.push_back({name, std::nullopt, "", ""});
}

int VqmDeviceCorpus::Identify(std::string& error) {
  EVendorID hostId = VendorUnknown;
  ZULGetGraphicCardVendorID(hostId);
  for (Device& device : _devices) {
    ZULSetGraphicCardName(device.device.c_str());
    ZULSetGraphicCardVendorID(static_cast<EVendorID>(device.vendorId.value_or(hostId)));
    ZULUnicodeString name, vendor;
    if (VisQualityGPUIdentity::Identify(name, vendor) != 0) {
      error = "the library cannot identify " + device.device;
      return 1;
    }
    device.name = name.ToStdString();
    device.vendor = vendor.ToStdString();
  }
  ZULSetGraphicCardVendorID(hostId);
  return 0;
}

std::string VqmDeviceCorpus::VendorIdText(unsigned int id) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%04x", id);
  return text;
}
