/*
 * Builds the XML Schema as one string, working from the reader's element table. Render writes the
 * frame: the document elements, a group Content that lists the format elements, the shared
 * condition attributes, then one complex type per element through _Element and the simple types
 * through _SimpleTypes. Each of these complex types refers back to Content, which is what lets
 * elements nest to any depth. The parts are tied together by name only, so a type name that TypeOf
 * or ComplexTypeName returns must be defined in the same output or be built into XML Schema.
 */
#include "VqmSchema.h"

#include <cctype>
#include <vector>

#include "VisQualityElementTable.h"
#include "VqmAttributeKinds.h"
#include "VqmDefinitionDocs.h"
#include "VqmFormat.h"

namespace {
using Table = VisQualityElementTable;
using Kinds = VqmAttributeKinds;

std::string Documentation(std::string_view text, const std::string& indent) {
  return indent + "<xs:annotation><xs:documentation>" + VqmFormat::XmlEscaped(text) +
         "</xs:documentation></xs:annotation>\n";
}

// A word matched without regard to case, as an XML Schema pattern: "amd" gives "[aA][mM][dD]".
std::string AnyCase(const std::string& word) {
  std::string pattern;
  // XML Schema patterns have no switch for ignoring case, hence a class per letter. A character
  // without case, such as a digit, is copied unescaped, so the words must not contain pattern
  // metacharacters.
  for (char c : word) {
    // The cast is needed because tolower and toupper are undefined for negative char values.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    pattern += lower == upper ? std::string(1, c) : std::string("[") + lower + upper + "]";
  }
  return pattern;
}

// The values are compared exactly, blanks and case included, since the base type xs:string keeps
// white space. withEmpty adds "" as a value, for attributes that may be present but empty.
std::string Enumeration(const char* name, const std::vector<std::string>& words, bool withEmpty,
                        std::string_view documentation) {
  std::string type = "  <xs:simpleType name=\"" + std::string(name) + "\">\n" +
                     Documentation(documentation, "    ") +
                     "    <xs:restriction base=\"xs:string\">\n";
  if (withEmpty) type += "      <xs:enumeration value=\"\"/>\n";
  for (const std::string& word : words) {
    type += "      <xs:enumeration value=\"" + VqmFormat::XmlEscaped(word) + "\"/>\n";
  }
  return type + "    </xs:restriction>\n  </xs:simpleType>\n";
}

// An XML Schema pattern has to match the whole value, so pattern needs no anchors.
std::string Pattern(const char* name, const std::string& pattern, std::string_view documentation) {
  return "  <xs:simpleType name=\"" + std::string(name) + "\">\n" +
         Documentation(documentation, "    ") + "    <xs:restriction base=\"xs:string\">\n" +
         "      <xs:pattern value=\"" + VqmFormat::XmlEscaped(pattern) + "\"/>\n" +
         "    </xs:restriction>\n  </xs:simpleType>\n";
}

// The simple type of an attribute of kind; "" for a plain text.
std::string TypeOf(std::string_view element, std::string_view attribute) {
  switch (Kinds::Of(element, attribute)) {
    case Kinds::KindType:
      return "ParamTypeName";
    case Kinds::KindRenderMode:
      return "RenderModeName";
    case Kinds::KindPreset:
      return "PresetName";
    case Kinds::KindDefinedPreset:
      // An empty "BasePreset" starts the preset from no values.
      return attribute == "BasePreset" ? "OptionalPresetName" : "PresetName";
    case Kinds::KindLinkMode:
      return "LinkModeName";
    case Kinds::KindVendors:
      return "VendorList";
    case Kinds::KindBoolean:
      // Not xs:boolean, which would accept "1" and "0" and refuse "TRUE".
      return "Boolean";
    case Kinds::KindVersion:
      return "xs:integer";
    // Parameter names, lists of them, conditions and free text have no fixed words to check
    // against.
    default:
      return "xs:string";
  }
}

// Serves both the reference in Content and the definition in _Element, so that the two agree:
// "Param" gives "ParamElement". A format element called "Document" would collide with the type
// DocumentElement.
std::string ComplexTypeName(std::string_view element) { return std::string(element) + "Element"; }
}  // namespace

std::string VqmSchema::Render() {
  std::string schema =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!-- The XML Schema of VisQualityManagement definition files, made by \"vqm schema\" from "
      "the reader's element table. -->\n"
      "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">\n" +
      Documentation(
          "Definition files of the rendering quality per render mode. Elements act in "
          "document order; the library ignores unknown elements, this schema refuses "
          "them.",
          "  ");
  for (std::string_view root : kDocumentElements) {
    schema += "  <xs:element name=\"" + std::string(root) + "\" type=\"DocumentElement\">\n" +
              Documentation(VqmDefinitionDocs::DocumentElement(), "    ") + "  </xs:element>\n";
  }
  schema +=
      "  <xs:complexType name=\"DocumentElement\" mixed=\"true\">\n"
      "    <xs:group ref=\"Content\" minOccurs=\"0\" maxOccurs=\"unbounded\"/>\n"
      "    <xs:attributeGroup ref=\"Conditions\"/>\n"
      "  </xs:complexType>\n";
  schema += "  <xs:group name=\"Content\">\n    <xs:choice>\n";
  for (const Table::Element& entry : Table::kElements) {
    schema += "      <xs:element name=\"" + std::string(entry.name) + "\" type=\"" +
              ComplexTypeName(entry.name) + "\">\n" +
              Documentation(VqmDefinitionDocs::Element(entry.name), "        ") +
              "      </xs:element>\n";
  }
  schema += "    </xs:choice>\n  </xs:group>\n";
  schema += "  <xs:attributeGroup name=\"Conditions\">\n";
  for (std::string_view attribute : Table::kConditionAttributes) {
    // The empty element selects the shared rows for both type and documentation; none of these
    // attributes is required.
    schema += _Attribute("", attribute, false);
  }
  schema += "  </xs:attributeGroup>\n";
  for (const Table::Element& entry : Table::kElements) schema += _Element(entry.name);
  return schema + _SimpleTypes() + "</xs:schema>\n";
}

std::string VqmSchema::_Element(std::string_view element) {
  // The result of Find is used unchecked, so element has to be a name from the table; Render
  // passes only those.
  const Table::Element& entry = *Table::Find(element);
  std::string type = "  <xs:complexType name=\"" + ComplexTypeName(element) +
                     "\" mixed=\"true\">\n    <xs:group ref=\"Content\" minOccurs=\"0\" "
                     "maxOccurs=\"unbounded\"/>\n";
  for (std::string_view attribute : entry.reads) {
    // Has to come before the comparison below, where an empty name would equal an empty slot of
    // required.
    if (attribute.empty()) continue;
    const bool required = attribute == entry.required[0] || attribute == entry.required[1];
    type += _Attribute(element, attribute, required);
  }
  // XML Schema wants the attributes after the content group and the wildcard last. It also forbids
  // declaring an attribute twice in one type, so reads must not repeat a condition attribute.
  type += "    <xs:attributeGroup ref=\"Conditions\"/>\n";
  if (element == "PresetDef") {
    // With "skip" the values go unchecked, because the schema declares no parameter names; Name
    // and BasePreset keep their declared types.
    type += "    <xs:anyAttribute processContents=\"skip\">\n" +
            Documentation(VqmDefinitionDocs::PresetValue(), "      ") + "    </xs:anyAttribute>\n";
  }
  return type + "  </xs:complexType>\n";
}

std::string VqmSchema::_Attribute(std::string_view element, std::string_view attribute,
                                  bool required) {
  return "    <xs:attribute name=\"" + std::string(attribute) + "\" type=\"" +
         TypeOf(element, attribute) + "\"" + (required ? " use=\"required\"" : "") + ">\n" +
         Documentation(VqmDefinitionDocs::Attribute(element, attribute), "      ") +
         "    </xs:attribute>\n";
}

std::string VqmSchema::_SimpleTypes() {
  std::string vendor;
  for (const std::string& word : Kinds::Words(Kinds::KindVendors)) {
    vendor += (vendor.empty() ? "" : "|") + AnyCase(word);
  }
  // The parentheses keep the blanks outside the alternatives. With the list pattern below, "AMD,
  // nvidia," passes, while "amd,,intel" and an empty text do not.
  const std::string entry = "\\s*(" + vendor + ")\\s*";
  std::string boolean;
  for (const std::string& word : Kinds::Words(Kinds::KindBoolean)) {
    boolean += (boolean.empty() ? "" : "|") + AnyCase(word);
  }
  return Enumeration("ParamTypeName", Kinds::Words(Kinds::KindType), false,
                     "The name of a parameter type.") +
         Enumeration("RenderModeName", Kinds::Words(Kinds::KindRenderMode), true,
                     "The name of a render mode; empty for every render mode.") +
         Enumeration("PresetName", Kinds::Words(Kinds::KindPreset), false,
                     "The name of a preset.") +
         Enumeration("OptionalPresetName", Kinds::Words(Kinds::KindPreset), true,
                     "The name of a preset, or empty for none.") +
         Enumeration("LinkModeName", Kinds::Words(Kinds::KindLinkMode), false,
                     "The name of a link mode, with case.") +
         Pattern("VendorList", entry + "(," + entry + ")*,?\\s*",
                 "Vendor words separated by \",\", without regard to case.") +
         Pattern("Boolean", boolean, "\"true\" or \"false\", without regard to case.");
}
