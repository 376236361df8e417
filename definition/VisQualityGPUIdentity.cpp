/*
 * Builds the device name and vendor word from three sources in order of precedence: an environment
 * override, a fixed harness identity, then the graphics card. Whatever its source, the name goes
 * through NormaliseName, while a vendor override is kept as written.
 */
#include "VisQualityGPUIdentity.h"

#include "VisQualityElementTable.h"

#include <optional>

#include "ZULEnvironment.h"
#include "ZULGraphicCard.h"
#include "ZULRecord.h"

namespace {

// Removed from device names, in this order, first occurrence only, with case.
const char* const kNameNoise[] = {
    "Nvidia", "NVIDIA", "ATI",   "AMD",   "Intel(R)", " 4GB",  " 6GB",  " 8GB",  " 11GB",  " 12GB",
    " 16GB",  " 18GB",  " 20GB", " 24GB", " 32GB",    " 48GB", " 64GB", " 96GB", " 128GB",
};

// The value of the environment variable name, none when it is not set.
std::optional<ZULUnicodeString> Env(const char* name) {
  const char* value = ZULGetEnv(name);
  if (!value) return std::nullopt;
  return ZULUnicodeString(value);
}

// True when the host's recorder replays or captures.
bool Recording() {
  const ZULRecord* recorder = ZULRecord::GetMain();
  return recorder && (recorder->IsReplay() || recorder->IsCapture());
}

}  // namespace

int VisQualityGPUIdentity::Identify(ZULUnicodeString& gpuName, ZULUnicodeString& gpuVendor) {
  static const bool harness = Recording() || ZULGetEnv("UVT_LOG_NAME") != nullptr;
  static const std::optional<ZULUnicodeString> nameOverride = Env("VisQualityGPUName");
  static const std::optional<ZULUnicodeString> vendorOverride = Env("VisQualityGPUVendor");

  ZULUnicodeString deviceName("UVT_GPU");
  if (nameOverride) {
    deviceName = *nameOverride;
  } else if (!harness) {
    // Starts empty, so a query that writes nothing ends up as "unknown".
    char buffer[512] = "";
    ZULGetGraphicCardName(buffer, sizeof buffer);
    deviceName = buffer;
  }
  gpuName = NormaliseName(deviceName);

  if (vendorOverride) {
    gpuVendor = *vendorOverride;
  } else {
    gpuVendor = harness ? ZULUnicodeString(std::string(VisQualityElementTable::kHarnessVendorWord))
                        : VendorWord();
  }
  return 0;
}

ZULUnicodeString VisQualityGPUIdentity::NormaliseName(ZULUnicodeString name) {
  if (name.IsEmpty()) name = "Unknown";
  if ((name.Contains("LLVM") && name.Contains("SWR")) || name.Contains("GALLIUM") ||
      name.Contains("LLVMPIPE")) {
    name = "Mesa";
  }
  // Runs before the bracket removal and the lower-casing, since entries such as "Intel(R)" match
  // only the untouched spelling.
  for (const char* noise : kNameNoise) name.RemoveFirst(noise);
  // "AMD Radeon(TM) Graphics" loses "AMD", "Graphics" and "(TM)" in turn and ends as "radeon";
  // "Intel(R) UHD Graphics 630" keeps the word and gives "uhdgraphics630".
  if (name.Contains("Radeon")) name.RemoveFirst("Graphics");
  int open = name.Search("(");
  int close = name.Search(")");
  // Only the first pair is cut, and only when the closing bracket follows the opening one, which
  // keeps the length positive.
  if (open >= 0 && close > open) name.Remove(open, close - open + 1);
  name.ToLower();
  // Inner spaces go as well: "Radeon RX 6800" becomes "radeonrx6800".
  name.Strip();
  return name;
}

ZULUnicodeString VisQualityGPUIdentity::VendorWord() {
  // Preset to a value without a table entry, so an identifier left unset gives the empty word.
  EVendorID id = VendorUnknown;
  ZULGetGraphicCardVendorID(id);
  for (const auto& entry : VisQualityElementTable::kVendorWords) {
    if (entry.id == id) return std::string(entry.word);
  }
  return ZULUnicodeString();
}
