// Fuzz target: condition texts read into a condition list and validated against a record made
// from the same input, with the answer compared to a plain reading of the same grammar.
//
// Input: lines. The lines before the first empty line are condition texts, one rule each (odd
// lines hide, even lines disable); the lines after it are the record, one "name=value" per line
// (the first "=" splits; a line without one gives the name an empty value).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "VisQualityData.h"
#include "VisQualityParamConditionList.h"
#include "VisQualityUI.h"
#include "ZULLines_testing.h"

namespace {

// The value that data gives name, "" when it gives none.
std::string ValueOf(const VisQualityData& data, const std::string& name) {
  ZULUnicodeString value;
  data.GetValue(name, value);
  return value.ToStdString();
}

// Whether the rule text holds for data, read straight from the grammar: parts between ";", each
// "param!=value" or else "param=value", a part without a sign states nothing, a rule without any
// comparison never holds. The list reads the text's narrow form, which ends at a NUL.
bool RuleHolds(std::string text, const VisQualityData& data) {
  text = text.c_str();
  bool any = false;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    const std::string part = text.substr(start, end - start);
    start = end + 1;
    const std::size_t notEqual = part.find("!=");
    const std::size_t equal = part.find('=');
    if (equal == std::string::npos) continue;
    any = true;
    const bool negated = notEqual != std::string::npos;
    const std::size_t sign = negated ? notEqual : equal;
    const std::string param = part.substr(0, sign);
    const std::string value = part.substr(sign + (negated ? 2 : 1));
    if ((ValueOf(data, param) == value) == negated) return false;
  }
  return any;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::vector<std::string> lines =
      Lines(std::string(reinterpret_cast<const char*>(bytes), size));
  std::size_t rules = 0;
  while (rules < lines.size() && !lines[rules].empty()) ++rules;

  VisQualityData data;
  for (std::size_t i = rules + 1; i < lines.size(); ++i) {
    const std::size_t sign = lines[i].find('=');
    data.SetValue(lines[i].substr(0, sign),
                  sign == std::string::npos ? std::string() : lines[i].substr(sign + 1));
  }

  VisQualityParamConditionList list;
  bool want = false;
  for (std::size_t i = 0; i < rules; ++i) {
    const VisQualityUI::EModifier modifier =
        i % 2 == 0 ? VisQualityUI::ModifierHide : VisQualityUI::ModifierDisable;
    list.AddConditions(ZULUnicodeString(lines[i]), modifier);
    want = want || RuleHolds(lines[i], data);
    if (list[static_cast<unsigned int>(i)].modifier != modifier) std::abort();
  }
  if (list.Size() != rules || list.Validate(data) != want) std::abort();

  VisQualityParamConditionList copy(list);
  list.AddConditions("", VisQualityUI::ModifierHide);
  VisQualityParamConditionList assigned;
  assigned = copy;
  if (copy.Size() != rules || assigned.Validate(data) != want) std::abort();
  return 0;
}
