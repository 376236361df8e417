// VqmDefinitionDocs: the documentation of the definition format for authors, one or two
// sentences per element and per attribute: what it does, and what happens when it does not
// apply. The XML Schema ("vqm schema") carries it as xs:documentation, which XML editors show on
// hover, and the language server ("vqm lsp") shows it on hover and in completions.
//
// Keyed by name: an element by its name, an attribute by its name on one element ("Param",
// "Name") or, for the attributes that mean the same everywhere (the condition attributes,
// "RenderMode"), by its name alone. A test keeps it complete over the reader's element table.
// Constant data; safe from any thread.
#ifndef VQM_DEFINITION_DOCS_H
#define VQM_DEFINITION_DOCS_H

#include <string_view>

class VqmDefinitionDocs {
 public:
  // The documentation of the element named element; "" for a name it does not know.
  static std::string_view Element(std::string_view element);
  // The documentation of attribute on element; "" for one it does not know.
  static std::string_view Attribute(std::string_view element, std::string_view attribute);
  // The documentation of the document element, whose name is free.
  static std::string_view DocumentElement();
  // The documentation of a preset value attribute of "PresetDef".
  static std::string_view PresetValue();
};

#endif
