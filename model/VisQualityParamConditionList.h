/// VisQualityParamConditionList: the rules that disable or hide one quality parameter.
///
/// Each rule is read from a condition text, "param=value" or "param!=value" comparisons separated
/// by ";", all of which must hold for the rule to hold; the list holds when any rule holds. The
/// tools object of each render mode owns one list per parameter that has rules and asks it with
/// the quality values under check. The list only grows.
/// Not thread-safe: no locks are taken. A plain value type: copies are independent.
#ifndef VIS_QUALITY_PARAM_CONDITION_LIST_H
#define VIS_QUALITY_PARAM_CONDITION_LIST_H

#include <vector>

#include "VisQualityData.h"
#include "VisQualityManagementExport.h"
#include "VisQualityUI.h"
#include "ZULUnicodeString.h"

class VQM_API VisQualityParamConditionList {
 public:
  /// How a condition compares.
  enum EOperator : int {
    Equal = 0,     ///< "param=value"
    NotEqual = 1,  ///< "param!=value"
  };

  /// One comparison: the value of parameter param must equal (or differ from) value.
  struct Condition {
    EOperator op;            ///< equal or differ
    ZULUnicodeString value;  ///< the value compared with
    ZULUnicodeString param;  ///< the parameter whose value is compared
  };

  /// One rule: all its conditions must hold (an empty rule never holds); modifier is carried
  /// through unread.
  struct ConditionList {
    std::vector<Condition> conditions;  ///< in the order of the text
    VisQualityUI::EModifier modifier;   ///< as given to AddConditions
  };

  /// An empty list, which never holds.
  VisQualityParamConditionList();
  /// A list with copies of other's rules.
  VisQualityParamConditionList(const VisQualityParamConditionList& other);
  ~VisQualityParamConditionList();
  /// Makes the rules copies of other's, in order; assigning a list to itself changes nothing.
  VisQualityParamConditionList& operator=(const VisQualityParamConditionList& other);

  /// Appends one rule read from text: each ";"-separated part is split at its first "!=" or,
  /// failing that, at its first "=", blanks kept; a part with neither is skipped.
  void AddConditions(const ZULUnicodeString& text, const VisQualityUI::EModifier& modifier);
  /// The number of rules held.
  unsigned int Size() const;
  /// The rule at index, counted from 0. REQUIRES: index < Size(). The reference stays valid until
  /// the next AddConditions, assignment or destruction of the list.
  const ConditionList& operator[](unsigned int index) const;
  /// True when at least one rule holds for data; a missing parameter compares as "".
  bool Validate(const VisQualityData& data) const;
  /// The first rule that holds for data, or null; what Validate answers by.
  const ConditionList* Holding(const VisQualityData& data) const;

 private:
  std::vector<ConditionList> _conditionLists;
};

#endif
