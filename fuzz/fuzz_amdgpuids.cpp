// Fuzz target: a list of AMD marketing names in the amdgpu.ids format, as "vqm devices" and
// "vqm coverage" read it beside the PCI id database (VqmDeviceCorpus), and each of its lines as
// the name of a PCI device entry through the classification of graphics devices
// (VqmPciClassification).
//
// Input: the file's text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

#include "VqmDeviceCorpus.h"
#include "VqmPciClassification.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  VqmDeviceCorpus corpus;
  corpus.AddAmdgpuIds(text);
  std::set<std::string> names;
  for (const VqmDeviceCorpus::Device& device : corpus.GetDevices()) {
    // Each name once, of AMD, not empty, bounded, without the line's separators or blanks
    // around it.
    if (device.device.empty() || device.device.size() > 256 || device.vendorId != 0x1002u ||
        !names.insert(device.device).second ||
        device.device.find_first_of("\n\t") != std::string::npos || device.device.front() == ' ' ||
        device.device.back() == ' ') {
      std::abort();
    }
  }
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const auto kind = VqmPciClassification::Classify(0x1002, line, {line});
    if (std::string(VqmPciClassification::Name(kind)).empty()) std::abort();
  }
  return 0;
}
