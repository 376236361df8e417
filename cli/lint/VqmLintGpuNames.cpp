/*
 * Splits a GPUs list at "," and reports entries that cannot equal a shortened device name. Each
 * entry is brought to the form in which the list compares it, then tested as a vendor word, as
 * "all_gpus", and last against its own shortened form. The first test that applies gives the
 * entry's one verdict, and only the last offers a suggestion.
 */
#include "VqmLintGpuNames.h"

#include "VisQualityElementTable.h"
#include "VisQualityGPUIdentity.h"
#include "VisQualityServices.h"
#include "VqmFormat.h"
#include "ZULListValZULUnicodeString.h"

namespace {

// Whether compared is a vendor word that no device name shortens to ("mesa" is also the name of
// every software renderer).
bool IsVendorWord(const std::string& compared) {
  // Made once, from the library's own shortening, so the exception follows NormaliseName if that
  // changes.
  static const std::string software =
      VisQualityGPUIdentity::NormaliseName(ZULUnicodeString("LLVMPIPE")).ToStdString();
  // Must come before the vendor words, or a list entry for the software renderer could be reported
  // as a vendor.
  if (compared == software) return false;
  for (const auto& vendor : VisQualityElementTable::kVendorWords) {
    if (compared == vendor.word) return true;
  }
  return compared == VisQualityElementTable::kHarnessVendorWord;
}
}  // namespace

std::vector<VqmLintGpuNames::Verdict> VqmLintGpuNames::Judge(const std::string& gpus) {
  ZULListValZULUnicodeString entries;
  VisQualityServices::ComputeListFromString(entries, gpus, ',');
  std::vector<Verdict> verdicts;
  for (const ZULUnicodeString& entry : entries) {
    // As the list compares it.
    ZULUnicodeString compared = entry;
    compared.Strip();
    compared.ToLower();
    // Empty entries, as in "t1000,,rtx3080", give no verdict.
    if (compared.IsEmpty()) continue;
    const std::string written = VqmFormat::Trimmed(entry.ToStdString());
    const std::string as = compared.ToStdString();
    if (IsVendorWord(as)) {
      verdicts.push_back({written,
                          "is a vendor word, which no shortened device name is: vendors are "
                          "listed in \"GPUVendors\"",
                          ""});
      continue;
    }
    if (as == "all_gpus") {
      verdicts.push_back({written,
                          "is an ordinary entry in a list, which matches no device; a GPUGroup "
                          "without \"GPUs\" applies on every device",
                          ""});
      continue;
    }
    // An entry that shortening leaves as it is compared can match: "T1000" gives "t1000" both
    // ways. "NVIDIA T1000 8GB" shortens to "t1000" but is compared with its other words still in
    // it, so it is reported.
    const std::string shortened = VisQualityGPUIdentity::NormaliseName(entry).ToStdString();
    if (shortened == as) continue;
    verdicts.push_back({written,
                        "is compared as " + VqmFormat::Quoted(as) +
                            ", but the library shortens a device's name before comparing (to " +
                            VqmFormat::Quoted(shortened) + " for this one): it matches no device",
                        shortened});
  }
  return verdicts;
}
