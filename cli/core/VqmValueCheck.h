// VqmValueCheck: the one judgement of a value text given to a parameter, for every tool that
// tells an author what becomes of a value ("vqm check" on a preset's and --set values, "vqm
// lint" on preset values and forced values). The library's value check (CheckParamValue of the
// tools) decides what it changes; what it keeps but reads otherwise than written (a number with
// a unit, a fraction for a whole number, a decimal separator other than the reading's) is read
// the way the check and the viewer read numbers, in the locale of the process.
// REQUIRES: the tools have read their definitions. Not thread-safe (the tools are not).
#ifndef VQM_VALUE_CHECK_H
#define VQM_VALUE_CHECK_H

#include <string>

class VisQualityToolsImpl;

class VqmValueCheck {
 public:
  struct Verdict {
    // What is wrong with the text ("is not a whole number"); "" when it is taken as written.
    std::string problem;
    // What the value check does with it ("the value check reads it as 2 and keeps it").
    std::string outcome;
    // The value that the check makes of it when it changes it; "" when it keeps the text.
    std::string becomes;
    // The text probably meant (an enumeration value differing by case or by a few edits, the
    // number written with the reading's decimal separator); "" when none.
    std::string suggestion;
  };

  // The judgement of text as the value of the parameter name of tools (a name that tools do
  // not declare has no judgement here).
  static Verdict Judge(VisQualityToolsImpl& tools, const std::string& name,
                       const std::string& text);
};

#endif
