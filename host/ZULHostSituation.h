// ZULHostSituation: the situation a host puts the quality library in before it creates its tools:
// the environment (graphic and catalog paths, other variables), the graphics device (name,
// vendor identifier and vendor name), the supported features and algorithms, the version of the
// visual quality manager and the recorder. The vqm tool, the benchmarks, the fuzz targets and the
// test fixtures all play the host through it.
//
// Set the items a host decides, then Apply: the items left unset keep the state they have.
// Reset returns every host stand-in to its start: no recorder, the graphics card and rendering
// capabilities as probed, the default manager version, the quality repository and the setting
// controller emptied, the setting repository available, and none of the environment variables
// that change a reading of definition files. Process-wide state: one thread at a time.
#ifndef ZUL_HOST_SITUATION_H
#define ZUL_HOST_SITUATION_H

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ZULGraphicCard.h"
#include "ZULHostExport.h"

class ZULRecord;

struct ZUL_HOST_API ZULHostSituation {
  // Environment variables, as names and values, set in order.
  std::vector<std::pair<std::string, std::string>> environment;
  // The folders of "ZULGraphicPath" and "ZULMsgCatalogPath", set after the variables above.
  std::optional<std::string> graphicPath;
  std::optional<std::string> catalogPath;
  std::optional<std::string> gpuName;
  std::optional<EVendorID> gpuVendorId;
  std::optional<std::string> gpuVendorName;
  // Features and algorithms the graphics layer supports, in addition to those it had.
  std::vector<std::string> features;
  std::vector<std::string> algorithms;
  std::optional<int> managerVersion;
  // Made the host's main recorder when set; borrowed, it must outlive its use.
  std::optional<ZULRecord*> recorder;

  // Puts every set item into the host's state.
  void Apply() const;
  // Returns the host stand-ins to their start, as above.
  static void Reset();
  // The environment variables that change a reading of definition files (GPU overrides, test
  // harness flags), which Reset removes.
  static const std::vector<const char*>& ReadingVariables();
};

#endif
