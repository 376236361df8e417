// VqmLintGroupNames: the "group-key" verdicts of "vqm lint" (its reading pass, VqmLintSituation)
// on texts that name a parameter group where a parameter is meant: a DisableParamIf or
// HideParamIf Key entry (the rule is kept under the group's entry, and no parameter of the group
// is disabled or hidden by it), a compared name of a Condition (a group has no value in a
// record, so it compares as ""), a ForceParamValue Name and a PresetDef value (kept for a name
// that no parameter reads). Judged with the parameter list as the whole reading leaves it (the
// tools look the names up when they use them), so a group declared after the text counts too.
// Follows one reading; not thread-safe.
#ifndef VQM_LINT_GROUP_NAMES_H
#define VQM_LINT_GROUP_NAMES_H

#include <string>
#include <vector>

#include "VqmLintFinding.h"

class VisQualityParamList;

class VqmLintGroupNames {
 public:
  static constexpr const char* kRule = "group-key";

  // What names the group: the attribute "Key", "Condition", "Name" (of a ForceParamValue), or
  // the PresetDef value of that name.
  enum EUse { UseKey, UseCompared, UseForced, UsePresetValue };

  // Whether a name, as list holds it when the text is read, may be a group by the end of the
  // reading: a group, or not declared yet. Cheap; the texts of other names need not be taken.
  static bool MayBeGroup(const VisQualityParamList& list, const std::string& name);
  // Takes a text that names name, with its finding (at the element, its message the element's
  // label, its attribute set).
  void Take(const std::string& name, EUse use, VqmLintFinding finding);
  // The findings on the texts taken whose name is a group of list.
  std::vector<VqmLintFinding> Finish(const VisQualityParamList& list);

 private:
  struct Taken {
    std::string name;
    EUse use;
    VqmLintFinding finding;
  };
  std::vector<Taken> _taken;
};

#endif
