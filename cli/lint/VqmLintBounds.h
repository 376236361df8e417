// VqmLintBounds: the bounds of a range text that the parameter list reads otherwise than they are
// written, for the "range-syntax" findings of "vqm lint" on Param Range and SoftRange (the text
// pass, VqmLintText) and on ModifyParamRange and AddParamEnum (the reading pass, which knows the
// parameter's type). The list splits "min-max" at its dash and reads each bound as far as it is
// a number, in the locale of the process after turning "." into the locale's separator: a bound
// written with "," reads as its whole part where the separator is "." (and as written where it
// is ","), a fraction given to a whole-number type loses its fraction, and "8px" reads as 8. A
// text that gives no two bounds is the reader's own range-syntax report and is not judged here.
// Stateless; safe from any thread.
#ifndef VQM_LINT_BOUNDS_H
#define VQM_LINT_BOUNDS_H

#include <string>
#include <vector>

#include "VisQuality.h"

class VqmLintBounds {
 public:
  // A bound as written, what becomes of it, and the bound probably meant ("" for none).
  struct Verdict {
    std::string bound;
    std::string message;
    std::string suggestion;
  };

  // The verdicts on the bounds of text, the range of a parameter of type (none for a type
  // without bounds).
  static std::vector<Verdict> Judge(VisQuality::ParamType type, const std::string& text);
};

#endif
