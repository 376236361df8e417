/*
 * Sorts a PCI device entry into one kind by matching lower-case text against fixed word lists.
 * Classify splits the entry name into words once and runs the tests in order, returning at the
 * first match, so the order of the tests is part of the result. Marketing names are looked at only
 * in the graphics step, where the vendor id selects the list of families.
 */
#include "VqmPciClassification.h"

#include <cctype>
#include <initializer_list>

namespace {
// The vendors with graphics families of their own.
constexpr unsigned int kNVIDIA = 0x10de;
constexpr unsigned int kAMD = 0x1002;
constexpr unsigned int kIntel = 0x8086;

// The cast to unsigned char matters: tolower is undefined for the negative values that bytes above
// 127 take where char is signed.
std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool IsWordCharacter(char c) {
  // Keeping "-", "/" and "'" inside a word lets "wi-fi", "pci-x" and "non-raid" be matched whole.
  // It also means "non-raid" does not start with "raid" and needs its own prefix.
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '/' || c == '\'';
}

// The words of a lower-case text: runs of letters, digits, "-", "/" and "'".
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  // The added space ends the last word, which would otherwise never be pushed.
  for (char c : text + " ") {
    if (IsWordCharacter(c)) {
      word += c;
    } else if (!word.empty()) {
      words.push_back(word);
      word.clear();
    }
  }
  return words;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr stops at the end of text, so a text shorter than prefix compares unequal.
  return text.substr(0, prefix.size()) == prefix;
}

// The words of an entry name, and the checks on them.
struct EntryName {
  // Must stay declared before words, which is built from it.
  std::string lower;
  std::vector<std::string> words;

  explicit EntryName(std::string_view text) : lower(Lower(text)), words(Words(lower)) {}
  // True when a word starts with one of prefixes.
  bool HasWordStarting(std::initializer_list<std::string_view> prefixes) const {
    for (const std::string& word : words) {
      for (std::string_view prefix : prefixes) {
        if (StartsWith(word, prefix)) return true;
      }
    }
    return false;
  }
  // True when a word is one of names.
  bool HasWord(std::initializer_list<std::string_view> names) const {
    for (const std::string& word : words) {
      for (std::string_view name : names) {
        if (word == name) return true;
      }
    }
    return false;
  }
  // Searches the whole text rather than single words, so a part may hold a space ("root port") or
  // match in the middle of a word.
  bool Contains(std::initializer_list<std::string_view> parts) const {
    for (std::string_view part : parts) {
      if (lower.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

// A model number: at most three letters, then a digit ("a100", "t1000", "9800 gt").
bool IsModelNumber(const std::string& lower) {
  // "a100" has one letter and then a digit, so it passes; "geforce 9800" has seven letters and
  // fails; "gt 710" fails because a space follows the letters. The size checks keep an empty or
  // all-letter text from being read past its end.
  std::size_t letters = 0;
  while (letters < lower.size() && std::isalpha(static_cast<unsigned char>(lower[letters]))) {
    ++letters;
  }
  return letters <= 3 && letters < lower.size() &&
         std::isdigit(static_cast<unsigned char>(lower[letters]));
}

bool StartsWithAny(const std::string& lower, std::initializer_list<std::string_view> prefixes) {
  for (std::string_view prefix : prefixes) {
    if (StartsWith(lower, prefix)) return true;
  }
  return false;
}

// "graphics" counts anywhere in the text, but "gpu" only as a word of its own.
bool NamesGraphics(const std::string& lower) {
  return lower.find("graphics") != std::string::npos || EntryName(lower).HasWord({"gpu"});
}

bool IsGraphicsFamily(unsigned int vendorId, const std::string& marketingName) {
  const std::string lower = Lower(marketingName);
  switch (vendorId) {
    case kNVIDIA:
      return IsModelNumber(lower) ||
             StartsWithAny(lower, {"geforce", "quadro", "tesla", "titan", "rtx", "gtx", "gts",
                                   "gt ", "grid", "nvs", "riva", "tnt", "vanta", "ion", "cmp",
                                   "jetson", "drive", "max-q", "aladdin tnt"});
    // The prefixes with a trailing space catch names such as "rx 580", which IsModelNumber
    // refuses, while "hd " keeps "hdmi" from matching.
    case kAMD:
      return IsModelNumber(lower) || NamesGraphics(lower) ||
             StartsWithAny(
                 lower, {"radeon",        "fire",       "instinct", "mobility", "rage",    "mach64",
                         "all-in-wonder", "3d rage",    "xpert",    "xenos",    "barco",   "xbox",
                         "playstation",   "rx ",        "hd ",      "r3 ",      "r4 ",     "r5 ",
                         "r6 ",           "r7 ",        "r8 ",      "r9 ",      "polaris", "vega",
                         "navi",          "amd radeon", "ati "});
    // A bare model number is not enough here: "x540" would pass IsModelNumber but names no
    // graphics.
    case kIntel:
      return NamesGraphics(lower) ||
             StartsWithAny(lower, {"hd graphics", "uhd graphics", "iris", "arc ", "gma",
                                   "data center gpu", "server gpu"});
    default:
      return NamesGraphics(lower);
  }
}
}  // namespace

VqmPciClassification::EKind VqmPciClassification::Classify(
    unsigned int vendorId, std::string_view entryName,
    const std::vector<std::string>& marketingNames) {
  const EntryName name(entryName);
  // Comes first so that the audio function of a graphics card, or a USB audio device, counts as
  // audio.
  if (name.Contains({"audio", "azalia", "ac'97", "ac97", "sound"})) return KindAudio;
  if (name.HasWordStarting({"usb"}) || name.HasWord({"xhci", "ehci", "ohci", "uhci"})) {
    return KindUsb;
  }
  // Short words such as "ide" must match whole, as a prefix test would also take "identification".
  if (name.HasWordStarting({"sata", "ssata", "ahci", "raid", "non-raid", "nvme", "storage",
                            "3dnand", "optane", "scsi"}) ||
      name.HasWord({"ide", "ssd", "sas", "flash"})) {
    return KindStorage;
  }
  if (name.HasWordStarting({"wireless", "wi-fi", "wifi", "wlan", "ethernet", "network", "bluetooth",
                            "wimax", "centrino", "gigabit", "modem", "omni-path", "killer"}) ||
      name.HasWord({"lan", "nic"})) {
    return KindNetwork;
  }
  // A switch of graphics cards' links, named like the cards.
  if (name.HasWordStarting({"nvswitch"})) return KindBridge;
  // Runs before the bridge words because card names can hold them: "Tesla V100 PCIe 16GB" is
  // graphics by "tesla", though "pcie" alone would make it a bridge. Without marketing names the
  // loop does nothing and the entry goes on to the next test.
  for (const std::string& marketingName : marketingNames) {
    if (IsGraphicsFamily(vendorId, marketingName)) return KindGraphics;
  }
  if (name.HasWordStarting({"bridge", "host", "hub", "thunderbolt", "chipset", "smbus", "pcie",
                            "pciset", "ioapic", "gpio", "nforce", "mcp", "registers", "dram"}) ||
      name.HasWord({"nhi", "lpc", "dma", "isa", "pmc", "txc", "tsc", "pci-x"}) ||
      name.Contains(
          {"pci express", "root port", "root complex", "memory controller", "i/o processor"})) {
    return KindBridge;
  }
  return KindOther;
}

const char* VqmPciClassification::Name(EKind kind) {
  switch (kind) {
    case KindGraphics:
      return "graphics";
    case KindAudio:
      return "audio";
    case KindUsb:
      return "USB";
    case KindStorage:
      return "storage";
    case KindNetwork:
      return "network and wireless";
    case KindBridge:
      return "bridges and chipsets";
    // Covers KindOther and any value outside the enumeration, so the result is never null.
    default:
      return "other";
  }
}
