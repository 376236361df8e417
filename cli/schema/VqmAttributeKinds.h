// VqmAttributeKinds: what the text of each attribute of the definition format is made of (a
// parameter name, a list of them, a condition, a preset name, a type or render-mode name, a link
// mode, vendor words, a boolean, a version), so that the XML Schema gives each attribute its
// type ("vqm schema") and the language server knows what a name under the cursor stands for and
// what to complete there ("vqm lsp"). The attributes themselves, and which element reads which,
// are the reader's element table (VisQualityElementTable), the fixed words the library's own.
// Constant data; safe from any thread.
#ifndef VQM_ATTRIBUTE_KINDS_H
#define VQM_ATTRIBUTE_KINDS_H

#include <string>
#include <string_view>
#include <vector>

class VqmAttributeKinds {
 public:
  enum EKind : int {
    KindText = 0,
    KindParameter,
    KindParameterList,
    KindCondition,
    // A preset name that defines, and one that must name a preset defined before.
    KindPreset,
    KindDefinedPreset,
    KindType,
    KindRenderMode,
    KindLinkMode,
    KindVendors,
    KindBoolean,
    KindVersion,
  };

  // The kind of the attribute on element; KindText for any other text.
  static EKind Of(std::string_view element, std::string_view attribute);
  // The words that the format fixes for a kind, as the library spells them: the parameter types,
  // render modes and presets of the host's conversions, the link modes and vendor words of the
  // reader's table, "true" and "false"; none for the other kinds.
  static std::vector<std::string> Words(EKind kind);
};

#endif
