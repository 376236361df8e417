/*
 * Turns library enumerations, rules and numbers into text or JSON, and orders entries for grouped
 * listings. RuleJson converts a library rule to JSON and RuleText joins that JSON into one line,
 * so both must agree on the key names and on every value being a string. The functions share no
 * state between calls.
 */
#include "VqmFormat.h"

#include <locale>
#include <map>
#include <set>
#include <sstream>

std::string VqmFormat::TypeName(VisQuality::ParamType type) {
  std::string name = VisQuality::Convert(type).ToStdString();
  return name.empty() ? std::to_string(static_cast<int>(type)) : name;
}

std::string VqmFormat::LinkName(VisQualityParamList::ELinkMode mode) {
  switch (mode) {
    case VisQualityParamList::NoLink:
      return "NoLink";
    case VisQualityParamList::LinkDisable:
      return "Disable";
    case VisQualityParamList::LinkDisableIfNotActivated:
      return "DisableIfNotActivated";
    case VisQualityParamList::LinkHideAndStretch:
      return "HideAndStretch";
    case VisQualityParamList::LinkHideIfNotActivated:
      return "HideIfNotActivated";
  }
  // A value outside the listed enumerators ends up here and is shown as its number; without a
  // default label, compilers can warn about an enumerator left out.
  return std::to_string(static_cast<int>(mode));
}

std::string VqmFormat::ModifierName(VisQualityUI::EModifier modifier) {
  switch (modifier) {
    case VisQualityUI::ModifierHide:
      return "hide";
    case VisQualityUI::ModifierDisable:
      return "disable";
  }
  return std::to_string(static_cast<int>(modifier));
}

std::string VqmFormat::PresetLabel(VisQuality::PresetID id) {
  std::string name = VisQuality::Convert(id).ToStdString();
  std::string number = "(" + std::to_string(static_cast<int>(id)) + ")";
  return name.empty() ? number : name + " " + number;
}

std::string VqmFormat::RuleText(const Json& rule) {
  std::string text;
  for (const Json& condition : rule["conditions"]) {
    if (!text.empty()) text += ";";
    text += condition["param"].get<std::string>() + condition["op"].get<std::string>() +
            condition["value"].get<std::string>();
  }
  return text.empty() ? "(no condition, never holds)" : text;
}

VqmFormat::Json VqmFormat::RuleJson(const VisQualityParamConditionList::ConditionList& rule) {
  // Starting from an array, not null, makes a rule without conditions give [].
  Json conditions = Json::array();
  for (const VisQualityParamConditionList::Condition& condition : rule.conditions) {
    conditions.push_back(
        {{"param", condition.param.ToStdString()},
         {"op", condition.op == VisQualityParamConditionList::NotEqual ? "!=" : "="},
         {"value", condition.value.ToStdString()}});
  }
  return {{"modifier", ModifierName(rule.modifier)}, {"conditions", conditions}};
}

std::string VqmFormat::Number(double value) {
  std::ostringstream text;
  // A new stream takes the global locale, which may write a decimal comma. The default precision
  // keeps six significant digits: 0.1234567 gives 0.123457 and 1000000 gives 1e+06.
  text.imbue(std::locale::classic());
  text << value;
  return text.str();
}

std::string VqmFormat::Dump(const Json& document) {
  // The library's default handler would throw on invalid UTF-8.
  return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The lines point into entries, which must therefore outlive the result. A first pass collects the
// members of each group, so that the second can place them under an entry that comes after them: A
// in group G, then G, then B and C in group H give G, A, heading H, B, C.
std::vector<VqmFormat::GroupedLine> VqmFormat::Grouped(const Json& entries) {
  std::set<std::string> groupEntries;
  std::map<std::string, std::vector<const Json*>> members;
  for (const Json& entry : entries) {
    const std::string& group = entry["group"].get_ref<const std::string&>();
    if (group.empty()) groupEntries.insert(entry["name"]);
    members[group].push_back(&entry);
  }
  std::vector<GroupedLine> lines;
  std::set<std::string> listed;
  auto listMembers = [&](const std::string& group) {
    for (const Json* member : members[group]) lines.push_back(GroupedLine{member, "", 1});
    listed.insert(group);
  };
  for (const Json& entry : entries) {
    const std::string group = entry["group"];
    if (group.empty()) {
      lines.push_back(GroupedLine{&entry, "", 0});
      // When two ungrouped entries share a name, only the first is followed by the members.
      if (!listed.count(entry["name"])) listMembers(entry["name"]);
    } else if (!groupEntries.count(group) && !listed.count(group)) {
      lines.push_back(GroupedLine{nullptr, group, 0});
      listMembers(group);
    }
  }
  return lines;
}

std::string VqmFormat::Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string VqmFormat::Trimmed(const std::string& text) {
  const char* const blanks = " \t\r\n";
  const std::size_t start = text.find_first_not_of(blanks);
  if (start == std::string::npos) return "";
  // A non-blank character exists here, so the search from the end succeeds: " a b\n" has start 1
  // and last 3, hence 3 characters.
  return text.substr(start, text.find_last_not_of(blanks) + 1 - start);
}

std::string VqmFormat::XmlEscaped(std::string_view text) {
  std::string escaped;
  // References already in the input are escaped again: "&lt;" becomes "&amp;lt;".
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\'':
        escaped += "&apos;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}
