// VqmSuggestions: the help that the vqm tool gives with a name it does not know (a preset, a
// parameter, an application override, a render mode, an option): the known name that the user
// probably meant, found by case and by edit distance, and the known names as a list.
// Stateless; safe from any thread.
#ifndef VQM_SUGGESTIONS_H
#define VQM_SUGGESTIONS_H

#include <cstddef>
#include <string>
#include <vector>

class VqmSuggestions {
 public:
  // The name of names that given probably means: one that differs only by case, else the
  // nearest within a few edits (transpositions count as one); "" when none is near or given is
  // empty.
  static std::string Closest(const std::string& given, const std::vector<std::string>& names);
  // The edits (insertions, deletions, replacements, swaps of neighbours) from a to b.
  static std::size_t Distance(const std::string& a, const std::string& b);
  // " (did you mean "NAME"?)" for the closest name, "" when none is near.
  static std::string DidYouMean(const std::string& given, const std::vector<std::string>& names);
  // "unknown WHAT "GIVEN" (did you mean "NAME"?); known: A, B, C".
  static std::string Unknown(const std::string& what, const std::string& given,
                             const std::vector<std::string>& names);
  // The names separated by ", ", "(none)" for none.
  static std::string List(const std::vector<std::string>& names);
  // What a PCI vendor identifier looks like, with the vendor words that the library gives for
  // the vendors the host knows: "a number such as 0x10DE or 4318; 0x1002 gives amd, ...".
  static std::string VendorIdHelp();
};

#endif
