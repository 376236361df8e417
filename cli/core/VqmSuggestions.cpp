/*
 * Turns an unknown name into a helpful message: Unknown joins the suggestion of DidYouMean with
 * the list of known names, and DidYouMean relies on Closest, which ranks candidates by Distance.
 * These work on their arguments alone. VendorIdHelp differs: it changes the environment and the
 * host's vendor identifier while it collects the vendor words.
 */
#include "VqmSuggestions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "VisQualityGPUIdentity.h"
#include "ZULGraphicCard.h"

namespace {
std::string Lower(std::string text) {
  // tolower is undefined for negative values other than EOF, which a signed char can hold, hence
  // the cast to unsigned char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}
}  // namespace

std::size_t VqmSuggestions::Distance(const std::string& a, const std::string& b) {
  // d[i][j] holds the edits between the first i characters of a and the first j of b. Time and
  // memory grow with the product of the lengths, so callers should bound them as Closest does.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // Two swapped neighbours count as one edit: "ab" to "ba" costs 1 instead of 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

std::string VqmSuggestions::Closest(const std::string& given,
                                    const std::vector<std::string>& names) {
  // Names are short; a long text is no typo of one and is not compared.
  const std::size_t kLongest = 200;
  // Nothing written is no typo of a name: any short name is a few edits from it.
  if (given.empty() || given.size() > kLongest) return "";
  for (const std::string& name : names) {
    if (Lower(name) == Lower(given)) return name;
  }
  std::string best;
  // The bound is exclusive: nine characters allow up to three edits, two characters allow one.
  std::size_t bestDistance = std::max<std::size_t>(1, given.size() / 3) + 1;
  for (const std::string& name : names) {
    if (name.size() > kLongest) continue;
    const std::size_t distance = Distance(Lower(given), Lower(name));
    // The strict comparison keeps the earlier name when two are equally near.
    if (distance < bestDistance) {
      best = name;
      bestDistance = distance;
    }
  }
  return best;
}

std::string VqmSuggestions::DidYouMean(const std::string& given,
                                       const std::vector<std::string>& names) {
  const std::string closest = Closest(given, names);
  return closest.empty() ? "" : " (did you mean \"" + closest + "\"?)";
}

std::string VqmSuggestions::Unknown(const std::string& what, const std::string& given,
                                    const std::vector<std::string>& names) {
  return "unknown " + what + " \"" + given + "\"" + DidYouMean(given, names) +
         "; known: " + List(names);
}

std::string VqmSuggestions::List(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "(none)" : text;
}

std::string VqmSuggestions::VendorIdHelp() {
  static const EVendorID kVendors[] = {VendorAMD,   VendorNVIDIA,   VendorIntel,
                                       VendorMali,  VendorQualcomm, VendorImgTec,
                                       VendorApple, VendorAmazon,   VendorMesa};
  // The user's variables would stand for every identifier; the help is given on the way out.
  unsetenv("VisQualityGPUVendor");
  unsetenv("UVT_LOG_NAME");
  std::string words;
  for (EVendorID id : kVendors) {
    ZULSetGraphicCardVendorID(id);
    ZULUnicodeString name, vendor;
    if (VisQualityGPUIdentity::Identify(name, vendor) != 0 || vendor.IsEmpty()) continue;
    // A 32-bit identifier needs at most ten characters and the terminator, so it fits.
    char number[16];
    std::snprintf(number, sizeof number, "0x%04X", static_cast<unsigned int>(id));
    words += (words.empty() ? "" : ", ") + std::string(number) + " " + vendor.ToStdString();
  }
  // The identifier set before the call is not restored; afterwards the host has VendorUnknown.
  ZULSetGraphicCardVendorID(VendorUnknown);
  return "a PCI vendor identifier is a number, in hexadecimal (0x10DE) or decimal (4318); the "
         "vendor words of the identifiers that the library knows: " +
         (words.empty() ? std::string("(none)") : words);
}
