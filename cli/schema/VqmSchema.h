// VqmSchema: the XML Schema 1.0 of definition files, made from the reader's element table
// (VisQualityElementTable: each element, its required attributes and every attribute it reads,
// the condition attributes, the link modes and vendor words), the host's names of parameter
// types, render modes and presets, the kinds of the attribute texts (VqmAttributeKinds) and the
// documentation of the format (VqmDefinitionDocs), so that it cannot drift from the reader.
//
// As strict as helps an author and as open as the format: any format element may stand inside
// any other, in any order; unknown elements are refused (the library ignores them); required
// attributes are required; names that the library compares (types, render modes, link modes,
// vendor words, presets, booleans) are checked; "PresetDef" takes any attribute, since each is a
// preset value. The name of the document element is free for the library; the schema declares
// the names of the element table (the bundled files' and "QualityDefinitions"). "vqm schema"
// prints it; the build installs it as share/VisQualityManagement/VisQualityPresetDefinition.xsd.
// Stateless.
#ifndef VQM_SCHEMA_H
#define VQM_SCHEMA_H

#include <string>
#include <string_view>

#include "VisQualityElementTable.h"

class VqmSchema {
 public:
  // The names that the schema accepts for the document element.
  static constexpr const auto& kDocumentElements = VisQualityElementTable::kDocumentElements;

  // The schema document.
  static std::string Render();

 private:
  static std::string _SimpleTypes();
  static std::string _Element(std::string_view element);
  static std::string _Attribute(std::string_view element, std::string_view attribute,
                                bool required);
};

#endif
