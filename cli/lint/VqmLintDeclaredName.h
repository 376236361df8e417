// VqmLintDeclaredName: the "blank-name" verdict of "vqm lint" (its text pass, VqmLintText) on the
// name that a Param, ParamGroup or AppOverride declares. The reader takes a name as written: a
// parameter declared as "Fog " is not the "Fog" that later elements, presets and the host name,
// an empty group name makes a group entry that stands for "no group", and an empty override
// name, or none, gives its content to the base definitions. References to such names are judged
// where they stand (undefined-param, undeclared-name, with the declared name suggested). Stateless;
// safe from any thread.
#ifndef VQM_LINT_DECLARED_NAME_H
#define VQM_LINT_DECLARED_NAME_H

#include <string>

class VqmLintDeclaredName {
 public:
  static constexpr const char* kRule = "blank-name";

  // What is wrong with name, declared by element ("" when nothing, or element declares no
  // name), and in meant the name without its blanks ("" for none).
  static std::string Judge(const std::string& element, const std::string& name, std::string& meant);
  // What is wrong with element when it declares no name at all ("" when nothing): an
  // AppOverride without Name leaves the override in force as it was.
  static std::string JudgeMissing(const std::string& element);
};

#endif
