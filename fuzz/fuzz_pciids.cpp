// Fuzz target: a PCI id database text (the "pci.ids" format) through the reader of its lines and
// the marketing names of its device entries, as "vqm devices --pci-ids" reads the database. Each
// entry is checked against the format: a four-digit identifier and a name that starts with no
// blank; each marketing name is not empty, has no blank at either end and no closing bracket.
//
// Input: the database text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ZULPciIds.h"

namespace {
void Check(bool holds) {
  if (!holds) std::abort();
}

void CheckEntry(const ZULPciIds::Entry& entry) {
  Check(entry.id <= 0xFFFF);
  Check(!entry.name.empty() && entry.name[0] != ' ' && entry.name[0] != '\t');
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ZULPciIds::ForEachDevice(text, [](const ZULPciIds::Entry& vendor,
                                    const ZULPciIds::Entry& device) {
    Check(vendor.kind == ZULPciIds::KindVendor && device.kind == ZULPciIds::KindDevice);
    CheckEntry(vendor);
    CheckEntry(device);
    for (const std::string& name : ZULPciIds::MarketingNames(device.name)) {
      Check(!name.empty() && name.front() != ' ' && name.back() != ' ');
      Check(name.find(']') == std::string::npos);
    }
  });
  return 0;
}
