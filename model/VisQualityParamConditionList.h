// VisQualityParamConditionList: the rules that disable or hide one quality parameter.
//
// Each rule is read from a condition text, "param=value" or "param!=value" comparisons separated
// by ";", all of which must hold for the rule to hold; the list holds when any rule holds. The
// tools object of each render mode owns one list per parameter that has rules and asks it with
// the quality values under check. The list only grows.
// Not thread-safe: no locks are taken. A plain value type: copies are independent.
#ifndef VIS_QUALITY_PARAM_CONDITION_LIST_H
#define VIS_QUALITY_PARAM_CONDITION_LIST_H

#include <vector>

#include "VisQualityData.h"
#include "VisQualityManagementExport.h"
#include "VisQualityUI.h"
#include "ZULUnicodeString.h"

class VQM_API VisQualityParamConditionList {
 public:
  enum EOperator : int {
    Equal = 0,
    NotEqual = 1,
  };

  // One comparison: the value of parameter param must equal (or differ from) value.
  struct Condition {
    EOperator op;
    ZULUnicodeString value;
    ZULUnicodeString param;
  };

  // One rule: all its conditions must hold (an empty rule never holds); modifier is carried
  // through unread.
  struct ConditionList {
    std::vector<Condition> conditions;
    VisQualityUI::EModifier modifier;
  };

  VisQualityParamConditionList();
  VisQualityParamConditionList(const VisQualityParamConditionList& other);
  ~VisQualityParamConditionList();
  // Makes the rules copies of other's, in order; assigning a list to itself changes nothing.
  VisQualityParamConditionList& operator=(const VisQualityParamConditionList& other);

  // Appends one rule read from text: each ";"-separated part is split at its first "!=" or,
  // failing that, at its first "=", blanks kept; a part with neither is skipped.
  void AddConditions(const ZULUnicodeString& text, const VisQualityUI::EModifier& modifier);
  // The number of rules held.
  unsigned int Size() const;
  // The rule at index, counted from 0. REQUIRES: index < Size(). The reference stays valid until
  // the next AddConditions, assignment or destruction of the list.
  const ConditionList& operator[](unsigned int index) const;
  // True when at least one rule holds for data; a missing parameter compares as "".
  bool Validate(const VisQualityData& data) const;
  // The first rule that holds for data, or null; what Validate answers by.
  const ConditionList* Holding(const VisQualityData& data) const;

 private:
  std::vector<ConditionList> _conditionLists;
};

#endif
