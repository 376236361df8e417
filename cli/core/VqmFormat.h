// VqmFormat: the texts in which the vqm tool writes the library's enumerations, rules and
// numbers, shared by its commands so that every command names a thing alike, in text and in
// JSON. Stateless; safe from any thread.
#ifndef VQM_FORMAT_H
#define VQM_FORMAT_H

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "VisQuality.h"
#include "VisQualityParamConditionList.h"
#include "VisQualityParamList.h"
#include "VisQualityUI.h"

class VqmFormat {
 public:
  using Json = nlohmann::ordered_json;

  // The definition-file name of a parameter type ("Enum"), or its number when it has none.
  static std::string TypeName(VisQuality::ParamType type);
  // The definition-file text of a link mode ("HideAndStretch"), "NoLink" for 0, else its number.
  static std::string LinkName(VisQualityParamList::ELinkMode mode);
  // "hide" or "disable", else the modifier's number.
  static std::string ModifierName(VisQualityUI::EModifier modifier);
  // The preset's name and identifier, "Low (2)"; "(0)" alone for identifier 0 without name.
  static std::string PresetLabel(VisQuality::PresetID id);
  // A rule as JSON: its modifier and its conditions with param, op and value.
  static Json RuleJson(const VisQualityParamConditionList::ConditionList& rule);
  // The conditions of a rule made by RuleJson, written as in a definition file
  // ("AAMode!=FXAA;Shadows=true"); a note for a rule without condition.
  static std::string RuleText(const Json& rule);
  // A number written with "." whatever the locale, in the shortest form ("0.25", "4").
  static std::string Number(double value);
  // text between double quotes, as messages and findings quote a name or a value.
  static std::string Quoted(const std::string& text);
  // text without the blanks (spaces, tabs, line ends) at its ends; "" when it holds nothing else.
  static std::string Trimmed(const std::string& text);
  // text written for XML: "&", "<", ">" and both quotes as references, so that it stands as
  // character data or as an attribute value between either quote.
  static std::string XmlEscaped(std::string_view text);
  // One line of a listing grouped by parameter group: an entry (with its depth, 0 or 1) or,
  // where no entry stands for a group, the group's name as a heading (entry null).
  struct GroupedLine {
    const Json* entry;
    std::string heading;
    int depth;
  };
  // The objects of entries (each with "name" and "group"), every entry outside a group followed
  // by the members of the group it names, in their order; members of a group that no entry
  // stands for come under a heading where the group's first member stands.
  static std::vector<GroupedLine> Grouped(const Json& entries);
  // The document pretty-printed, invalid UTF-8 replaced, with a final line feed.
  static std::string Dump(const Json& document);
};

#endif
