// Fuzz target: the vqm tool's settings file reader (VqmSettingsFile) on any text, then, for a
// valid file, its application to the host's settings store and setting controller, which are
// reset after each input.
//
// Input: the content of a settings file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "VisQualityRepository.h"
#include "VqmSettingsFile.h"
#include "ZULVizVisualizationSettingCtrl.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  VqmSettingsFile settings;
  std::string error;
  const int status =
      settings.ReadText(std::string(reinterpret_cast<const char*>(data), size), error);
  if (status != 0 && error.empty()) std::abort();
  if (status == 0) {
    settings.Apply();
    VisQualityRepository::Reset();
    ZULVizVisualizationSettingCtrl::Reset();
  }
  return 0;
}
