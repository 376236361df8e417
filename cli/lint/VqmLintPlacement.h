// VqmLintPlacement: the text pass of "vqm lint" (VqmLintText) asks it whether an element stands
// where the format gives it a meaning, judged from the reader's element table
// (VisQualityElementTable): an element inside an element that is no section (read as if it
// stood after it, also where that element is skipped), inside a PresetDef (no part of the
// preset) or inside an AppOverride although it does not belong to an override (it acts on the
// common definitions; the elements of a ParamGroup there are that group's finding); and a document
// element that is an element of the format, or a near miss of the format's document element names.
// Stateless.
#ifndef VQM_LINT_PLACEMENT_H
#define VQM_LINT_PLACEMENT_H

#include <string>
#include <vector>

class VqmLintPlacement {
 public:
  // An element open around the one judged: its name, its start tag's place and its Name.
  struct Around {
    std::string element;
    long line = 0;
    long column = 0;
    std::string name;
  };

  // What becomes of the element named element standing inside around (outermost first, the
  // document element first): "" when it has its meaning there.
  static std::string Judge(const std::vector<Around>& around, const std::string& element);
  // What becomes of a document element named element: "" when the format knows it as one or
  // has nothing to say of it; suggestion the known name it probably means, or "".
  static std::string JudgeDocument(const std::string& element, std::string& suggestion);
};

#endif
