// VqmLintEnumeration: the verdicts of "vqm lint" on the values that a Range gives an enumeration,
// one piece of code for the Range of a Param (the text pass, VqmLintText) and for those of
// ModifyParamRange and AddParamEnum (the reading pass, VqmLintSituation, which knows the type of
// the parameter and the values it already has): values written with "," between them, which the
// list reads as one value ("list-separator"), an empty value, a value with blanks at its ends
// (part of the value, so a preset's value without them is not among the values), a value listed
// twice, and a value
// that AddParamEnum adds although the enumeration already has it, which is then offered twice
// ("enum-values"). Stateless; safe from any thread.
#ifndef VQM_LINT_ENUMERATION_H
#define VQM_LINT_ENUMERATION_H

#include <string>
#include <vector>

class VqmLintEnumeration {
 public:
  // A verdict on the Range: its rule, what is wrong, and the Range as meant ("" for none).
  struct Verdict {
    std::string rule;
    std::string message;
    std::string suggestion;
  };

  // The verdicts on range, the values given to an enumeration named name, which already has
  // the values listed (AddParamEnum; none for a declaration or ModifyParamRange).
  static std::vector<Verdict> Judge(const std::string& range, const std::string& name = "",
                                    const std::vector<std::string>& listed = {});
};

#endif
