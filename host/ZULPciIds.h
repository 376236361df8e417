// ZULPciIds: the entries of a PCI id database in the "pci.ids" text format: vendor lines
// ("10de  NVIDIA Corporation"), device lines below them, indented by one tab
// ("\t1fb0  TU117GL [T1000 8GB]"), then lines of no interest here (subsystems, indented by two
// tabs; comments from "#"), up to the list of device classes, which starts at the first line
// beginning with "C ". Used by the machine's probe (ZULGraphicCardProbe) and by the vqm tool's
// corpus of device names. Stateless; safe from any thread. Malformed lines are passed over.
#ifndef ZUL_PCI_IDS_H
#define ZUL_PCI_IDS_H

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ZULHostExport.h"

class ZUL_HOST_API ZULPciIds {
 public:
  enum EKind { KindOther, KindVendor, KindDevice, KindClasses };
  struct Entry {
    EKind kind = KindOther;
    unsigned int id = 0;
    std::string name;
  };

  // What one line (without its line feed) is: a vendor or device entry with its four-digit
  // hexadecimal identifier and its name, the start of the class list, or another line.
  static Entry ReadLine(std::string_view line);
  // Calls visit with each device entry of text, and the vendor entry it stands under, up to the
  // class list.
  static void ForEachDevice(
      std::string_view text,
      const std::function<void(const Entry& vendor, const Entry& device)>& visit);
  // The marketing names of a device entry's name: the text of each bracket, a list "A / B" giving
  // each of its names ("GA102 [GeForce RTX 3080 / RTX 3090]" gives "GeForce RTX 3080" and
  // "RTX 3090"); none when the name has no complete bracket.
  static std::vector<std::string> MarketingNames(std::string_view name);
};

#endif
