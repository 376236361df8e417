// VqmLintConditionAttributes: the "condition-attribute" verdicts of "vqm lint" (its text pass,
// VqmLintText) on condition attributes that the reader reads otherwise than they are written: a
// MandatoryFeature or MandatoryAlgo entry with blanks at its ends (the name is asked for with
// them, so no graphics layer supports it), a UVTMinVersion or UVTMaxVersion that is no whole
// number (read as far as it is one: "3.5" as 3, and "v3" not at all, so the version is not
// tested), and an EnvVar that compares with "==" or "!==" (the second "=" is part of the value).
// A "$" in an EnvVar is env-var-name's, a "," between entries list-separator's. Stateless; safe
// from any thread.
#ifndef VQM_LINT_CONDITION_ATTRIBUTES_H
#define VQM_LINT_CONDITION_ATTRIBUTES_H

#include <string>
#include <vector>

class VqmLintConditionAttributes {
 public:
  static constexpr const char* kRule = "condition-attribute";

  // A verdict on an attribute: its name, the piece of its value meant ("" for the whole), what
  // becomes of it (following "NAME "), and the text probably meant for that piece or the whole
  // ("" for none).
  struct Verdict {
    std::string attribute;
    std::string piece;
    std::string message;
    std::string suggestion;
  };

  // The verdicts on the condition attribute name of text (none for another attribute).
  static std::vector<Verdict> Judge(const std::string& name, const std::string& text);
};

#endif
