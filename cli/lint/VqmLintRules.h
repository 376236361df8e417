// VqmLintRules: the rules of "vqm lint", each with its stable name, its severity and a one-line
// description (the SARIF output lists them; the README lists the same lines). Suppression
// comments name these rules. Constant data; safe from any thread.
#ifndef VQM_LINT_RULES_H
#define VQM_LINT_RULES_H

#include <string_view>

class VqmLintRules {
 public:
  struct Rule {
    std::string_view name;
    std::string_view severity;
    std::string_view description;
  };

  // Every rule, in the order of the README.
  static constexpr Rule kRules[] = {
      {"mismatched-tag", "error",
       "XML that is not well formed; the reading stops there (an end tag that does not match names "
       "the tag expected)"},
      {"unreadable", "error", "a file that cannot be read"},
      {"unknown-element", "error", "an element name that is no element of the format"},
      {"missing-attribute", "error",
       "an element without an attribute it requires; it does nothing"},
      {"unknown-type", "error",
       "a Param Type that names no parameter type; the Param does nothing"},
      {"unknown-preset", "error", "a preset name (Name, BasePreset) that names no preset"},
      {"base-preset", "error",
       "a BasePreset that is not defined at that point; the PresetDef does nothing"},
      {"undefined-param", "error",
       "DisableParam, HideParam, LinkDynamicParam, ModifyParamRange or AddParamEnum before the "
       "Param "
       "it names; it does nothing"},
      {"render-mode-name", "error",
       "a RenderMode that names no render mode; the element applies in every render mode"},
      {"vendor-word", "error", "a GPUVendors entry that is no vendor word the library produces"},
      {"link-mode", "error", "a LinkDynamicParam Mode that names no link mode; it sets no link"},
      {"unknown-attribute", "warning",
       "an attribute that the element does not read (PresetDef attributes are preset values)"},
      {"boolean", "warning", "an Expand or MergeWithPresets text other than true/false"},
      {"range-syntax", "warning",
       "a range text that gives the bounds 0 and 0 (not two pieces, a negative bound)"},
      {"range-order", "warning", "a range or soft range whose minimum is above its maximum"},
      {"soft-range-outside", "warning", "a soft range that is not inside the range"},
      {"enum-values", "warning", "an enumeration with an empty value or the same value twice"},
      {"range-on-type", "warning",
       "a range given to a type that ignores it, or bounds given to an enumeration"},
      {"undeclared-name", "warning",
       "a condition Key or compared name, or a ForceParamValue Name, that is no parameter declared "
       "at that point"},
      {"condition-syntax", "warning",
       "a Condition text, or a piece of it, that gives no comparison"},
      {"preset-value", "warning",
       "a PresetDef value that the value check corrects, or an attribute that names no parameter"},
      {"redefinition", "warning",
       "a Param, ParamGroup or PresetDef defined again in the same scope"},
      {"disable-preset", "warning", "a DisablePreset of a preset not defined at that point"},
      {"scope-reset", "warning",
       "an AppOverride or ParamGroup end tag inside a skipped section, which ends the enclosing "
       "override or group"},
      {"unknown-rule", "warning", "a suppression comment naming no rule"},
      {"situations", "warning",
       "a document that distinguishes more situations than are read (64 at most)"},
  };

  // The rule named name; null for none.
  static const Rule* Find(std::string_view name);
  // The severity of the rule named name; "error" for an unknown name.
  static std::string_view SeverityOf(std::string_view name);
};

#endif
