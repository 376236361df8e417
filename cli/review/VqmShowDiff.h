// VqmShowDiff: the differences between two documents of "vqm show --json", for "vqm diff" and
// "vqm coverage --old". Each parameter and each preset is a list of aspects, each with a text:
// for a parameter its group, type, range, soft range, every enumeration value with its display
// text, its marks (disabled with the disabled value, hidden, expanded, merged with presets, link
// mode, store override), its rules and its forced values; for a preset the override it comes
// from and every value. An aspect that only one side has, or whose texts differ, is one
// difference; a parameter or preset that only one side has is one difference, "defined", whose
// text sums it up (the type with the range or the values; the preset's values). The comparison,
// in JSON:
//
//   {"parameters": [{"name": "SSAO", "changes": [{"aspect": "disabled", "old": "false",
//                                                 "new": "true (false)"}]}],
//    "presets": [{"name": "High (4)", "changes": [{"aspect": "SSAO", "old": "true",
//                                                  "new": null}]}]}
//
// with null for the side that lacks the aspect; parameters and presets without changes are left
// out. The comparison of an application override compares what the override changes: the values
// it forces and the presets it defines, each against the base preset of a side whose override
// does not define it. For people, diff's form: a heading per parameter and preset ("@@ parameter
// SSAO @@", with ", application NAME" for an entry of its "application" and the situations of a
// change's "situations" as " [A; B only]"), then "-" for the old side and "+" for the new one,
// control bytes of names and values written as \xNN. Stateless.
#ifndef VQM_SHOW_DIFF_H
#define VQM_SHOW_DIFF_H

#include <cstddef>
#include <string>

#include "VqmFormat.h"

class VqmShowDiff {
 public:
  using Json = VqmFormat::Json;

  // The comparison of two documents.
  static Json Compare(const Json& oldDocument, const Json& newDocument);
  // The comparison of application override app in two documents of "vqm show --worker", given
  // what each says of app in its "applications" (null when it does not hold app).
  static Json CompareApplication(const Json& oldDocument, const Json* oldApplication,
                                 const Json& newDocument, const Json* newApplication,
                                 const std::string& app);
  // The number of differences of a comparison.
  static std::size_t Count(const Json& comparison);
  // The comparison for people, one line per heading and per side of a difference.
  static std::string Render(const Json& comparison);
};

#endif
