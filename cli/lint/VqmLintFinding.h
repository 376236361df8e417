// VqmLintFinding: one finding of "vqm lint" (VqmLinter): where it is, how bad, which rule made
// it, what the library does with the text, and the related places (GNU "note:" lines).
//
// Made by the passes of the linter (VqmLintText, VqmLintSituation), merged by VqmLinter and
// written by VqmLintOutput. A plain value type.
#ifndef VQM_LINT_FINDING_H
#define VQM_LINT_FINDING_H

#include <string>
#include <vector>

struct VqmLintFinding {
  struct Note {
    std::string file;
    long line = 0;
    long column = 0;
    std::string message;
  };

  // The document as the user names it; line and column count from 1, 0 for the whole file.
  std::string file;
  long line = 0;
  long column = 0;
  // The column just after the element or tag name the finding is about; 0 when not known.
  long endColumn = 0;
  // "error" or "warning", as the rule gives it (VqmLintRules).
  std::string severity;
  std::string rule;
  std::string message;
  // What to write instead ("did you mean \"Param\"?"), or "".
  std::string hint;
  std::vector<Note> notes;
  // The situations in which the reading makes it ("vr", "static, GPUVendors intel"); empty when
  // every situation read makes it.
  std::vector<std::string> situations;
};

#endif
