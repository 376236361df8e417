// VqmLintMissingRange: the "missing-range" verdicts of "vqm lint" (its reading pass,
// VqmLintSituation) on parameters with bounds (Int, Real, the sliders, Percent) that their Param
// declares without a Range, or with an empty one, and whose bounds no later ModifyParamRange or
// AddParamEnum sets: the parameter list leaves both bounds 0, and the tools' value check (asked,
// not repeated here) then makes every value of an Int or Real 0. Judged on the tools as the
// whole reading leaves them, at the Param that stands last for the name. Follows one reading;
// not thread-safe.
#ifndef VQM_LINT_MISSING_RANGE_H
#define VQM_LINT_MISSING_RANGE_H

#include <string>
#include <unordered_map>
#include <vector>

#include "VqmLintFinding.h"

class VisQualityToolsImpl;

class VqmLintMissingRange {
 public:
  static constexpr const char* kRule = "missing-range";

  // Takes a Param that the reader applied without a Range or with an empty one: its finding
  // (at the element, its message the element's label) and the name it declares.
  void TakeUnranged(const std::string& name, VqmLintFinding finding);
  // Takes a Param that the reader applied with a Range.
  void TakeRanged(const std::string& name);
  // The findings on the parameters taken without a range whose bounds are 0 and 0 in tools.
  std::vector<VqmLintFinding> Finish(VisQualityToolsImpl& tools);

 private:
  // The last Param of each name, when it had no range.
  std::unordered_map<std::string, VqmLintFinding> _unranged;
};

#endif
