/// VisQualityValueObserver: what the tools do to a quality record, step by step, for diagnostic
/// tools that show which step wrote which value (vqm check). ApplyOverrides reports each correction
/// of its value check, each override of the quality store and each forced value, of "" and of the
/// application override, in the order in which they win; ApplyParamConditions reports the rule
/// that holds for a parameter, the disabled value it gives a name the render mode does not define
/// and the corrections of its value check.
///
/// A tool derives from it and installs one instance process-wide. Nothing is installed by default,
/// and then the tools report nothing: each step costs one null check. The reports never change
/// what the tools do. For diagnostic tools only: install before the calls and uninstall after, on
/// the calling thread. The observer is borrowed; it must outlive its installation.
#ifndef VIS_QUALITY_VALUE_OBSERVER_H
#define VIS_QUALITY_VALUE_OBSERVER_H

#include "VisQualityManagementExport.h"
#include "VisQualityParamConditionList.h"
#include "ZULString.h"
#include "ZULUnicodeString.h"

class VQM_API VisQualityValueObserver {
 public:
  /// The step that wrote a value.
  enum EStep : int {
    StepCheck = 0,       // the value check corrected the value
    StepStoreOverride,   // the quality store overrides the parameter in the render mode
    StepBaseForced,      // a value forced by the base definitions (override "")
    StepOverrideForced,  // a value forced under the application override
    StepDisabledValue,   // the disabled value of a name the render mode does not define
  };

  virtual ~VisQualityValueObserver();

  /// step wrote value for name; before is the value name had, null when it had none.
  /// overrideName is the override of a forced value, "" for the other steps.
  virtual void ValueWritten(EStep step, const ZULUnicodeString& name, const ZULUnicodeString& value,
                            const ZULUnicodeString* before, const ZULString& overrideName) = 0;
  /// rule, the first of name's rules to hold for the record, leaves name as it is.
  virtual void RuleHolds(const ZULUnicodeString& name,
                         const VisQualityParamConditionList::ConditionList& rule) = 0;

  /// Makes observer the one the tools report to; null uninstalls. Returns 0.
  static int Install(VisQualityValueObserver* observer);
  /// The observer installed, or null.
  static VisQualityValueObserver* GetInstalled();
};

#endif
