/*
 * Turns condition texts into rules and checks them against quality values. AddConditions cuts a
 * text at each ";" and ReadPart turns each part into at most one comparison. Validate rests on
 * Holding, which walks the rules in the order added and stops at the first whose comparisons all
 * hold.
 */
#include "VisQualityParamConditionList.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "ZULForEachPiece.h"

namespace {

// Appends the comparison that part states to record; a part without "!=" or "=" states none.
void ReadPart(std::string_view part, VisQualityParamConditionList::ConditionList& record) {
  VisQualityParamConditionList::EOperator op = VisQualityParamConditionList::NotEqual;
  // "!=" is looked for first because it contains "=": searching for "=" first would read "A!=1" as
  // parameter "A!" equal to "1".
  size_t sign = part.find("!=");
  size_t signLength = 2;
  if (sign == std::string_view::npos) {
    op = VisQualityParamConditionList::Equal;
    sign = part.find('=');
    signLength = 1;
  }
  if (sign == std::string_view::npos) return;
  record.conditions.push_back({op, ZULUnicodeString(part.substr(sign + signLength)),
                               ZULUnicodeString(part.substr(0, sign))});
}

bool Holds(const VisQualityParamConditionList::Condition& condition, const VisQualityData& data) {
  // Stays empty when data lacks the parameter, so "A=" and "A!=1" both hold for a missing A.
  ZULUnicodeString current;
  data.GetValue(condition.param, current);
  const bool equal = current == condition.value;
  return condition.op == VisQualityParamConditionList::Equal ? equal : !equal;
}

bool Holds(const VisQualityParamConditionList::ConditionList& record, const VisQualityData& data) {
  // Without this check the loop would pass over nothing and a rule read from "" or "Flag" would
  // hold for all data.
  if (record.conditions.empty()) return false;
  for (const VisQualityParamConditionList::Condition& condition : record.conditions) {
    if (!Holds(condition, data)) return false;
  }
  return true;
}

}  // namespace

VisQualityParamConditionList::VisQualityParamConditionList() = default;

VisQualityParamConditionList::VisQualityParamConditionList(
    const VisQualityParamConditionList& other) = default;

VisQualityParamConditionList::~VisQualityParamConditionList() = default;

VisQualityParamConditionList& VisQualityParamConditionList::operator=(
    const VisQualityParamConditionList& other) {
  if (this != &other) _conditionLists = other._conditionLists;
  return *this;
}

void VisQualityParamConditionList::AddConditions(const ZULUnicodeString& text,
                                                 const VisQualityUI::EModifier& modifier) {
  ConditionList record{{}, modifier};
  // The text ends at its first NUL byte, as a C string.
  const std::string_view narrow(text.CastToCharPtr());
  // One more than the separators is the most conditions the text can give: "A=1;Flag;B=2" reserves
  // three and fills two.
  record.conditions.reserve(static_cast<size_t>(std::count(narrow.begin(), narrow.end(), ';')) + 1);
  ZULForEachPiece(narrow, ';', [&record](std::string_view part) { ReadPart(part, record); });
  // Appended even without conditions, so each call adds exactly one rule.
  _conditionLists.push_back(std::move(record));
}

unsigned int VisQualityParamConditionList::Size() const {
  return static_cast<unsigned int>(_conditionLists.size());
}

const VisQualityParamConditionList::ConditionList& VisQualityParamConditionList::operator[](
    unsigned int index) const {
  return _conditionLists[index];
}

bool VisQualityParamConditionList::Validate(const VisQualityData& data) const {
  return Holding(data) != nullptr;
}

const VisQualityParamConditionList::ConditionList* VisQualityParamConditionList::Holding(
    const VisQualityData& data) const {
  for (const ConditionList& record : _conditionLists) {
    // The pointer leads into _conditionLists; a later AddConditions may move the rules and leave
    // it dangling.
    if (Holds(record, data)) return &record;
  }
  return nullptr;
}
