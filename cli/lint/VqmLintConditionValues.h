// VqmLintConditionValues: the verdicts on the values that the comparisons of a DisableParamIf or
// HideParamIf condition ask for. A rule compares the values of a quality record as texts, and
// the records the tools apply hold values that their value check has left: a comparison with a
// text that the value check never leaves for its parameter ("16" for an enumeration of
// None;2;4;8) never holds with "=" and tests nothing with "!=" ("condition-value", judged by the
// reading pass, VqmLintSituation, with the parameters as the whole reading leaves them: a later
// AddParamEnum may add the value compared). Two comparisons of one parameter that ask for
// different values, or for one value and not it, make the rule never hold ("condition-conflict",
// judged by the text pass, VqmLintText, from the text alone). Names with blanks at their ends,
// values written after "==", undeclared names and empty values are other rules' business (or
// an intended "no value") and not judged here. Stateless; not thread-safe (the tools are not).
#ifndef VQM_LINT_CONDITION_VALUES_H
#define VQM_LINT_CONDITION_VALUES_H

#include <string>
#include <vector>

class VisQualityToolsImpl;

class VqmLintConditionValues {
 public:
  static constexpr const char* kRule = "condition-value";
  static constexpr const char* kConflictRule = "condition-conflict";

  // A verdict on one comparison of a condition: the comparison as written (a piece of the
  // condition), what is wrong with it, and the comparison probably meant ("" for none).
  struct Verdict {
    std::string piece;
    std::string message;
    std::string suggestion;
  };

  // The verdicts on condition with the declared parameters of tools, and in taken the pieces
  // of the comparisons whose value the value check takes (which may fail in another situation
  // of the document only).
  static std::vector<Verdict> Judge(VisQualityToolsImpl& tools, const std::string& condition,
                                    std::vector<std::string>& taken);

  // The verdict on the first comparison of condition that asks one parameter for another value
  // than an earlier comparison does, or for a value an earlier one refuses (or the reverse);
  // none when the comparisons can hold together.
  static std::vector<Verdict> Conflict(const std::string& condition);

  // The attribute under which a taken comparison, or a verdict's finding, is known among the
  // texts that took effect in some situation (VqmLintLater::Place): "Condition" and its piece.
  static std::string TakenAttribute(const std::string& piece);
};

#endif
