/// VisQualityServicesForEditor: what a quality editor asks about any render mode: the parameter
/// definitions of the mode's tools object and the user's overrides in the host's settings store.
///
/// Every parameter query forwards to the parameter list of the render mode's tools object, and
/// answers as that list answers for an undefined name when the mode has no tools object: empty
/// lists and texts, type 0, link mode 0, false, ranges untouched. Override questions go to the
/// settings store and answer also without tools object.
/// References returned stay valid as long as the tools object (or, for a mode without one, until
/// the library is unloaded). No data; no locks, so calls must not race with the tools object's
/// own changes.
#ifndef VIS_QUALITY_SERVICES_FOR_EDITOR_H
#define VIS_QUALITY_SERVICES_FOR_EDITOR_H

#include "VisQuality.h"
#include "VisQualityManagementExport.h"
#include "VisQualityParamList.h"
#include "ZULListValZULUnicodeString.h"
#include "ZULUnicodeString.h"

class VQM_API VisQualityServicesForEditor {
 public:
  /// Copies nothing, there being nothing to copy; returns this object.
  VisQualityServicesForEditor& operator=(const VisQualityServicesForEditor& other);

  /// Every parameter and group name of mode, in definition order.
  static const ZULListValZULUnicodeString& GetParamList(VisQuality::RenderMode mode);
  /// The accepted values of the enumeration name of mode, in definition order.
  static const ZULListValZULUnicodeString& GetParamEnumValues(const ZULUnicodeString& name,
                                                              VisQuality::RenderMode mode);
  ///@{
  /// The range of name in mode; min and max untouched for an undefined name.
  static void GetParamRange(const ZULUnicodeString& name, VisQuality::RenderMode mode, int& min,
                            int& max);
  static void GetParamRange(const ZULUnicodeString& name, VisQuality::RenderMode mode, double& min,
                            double& max);
  ///@}
  ///@{
  /// The soft range of name in mode; min and max untouched for an undefined name.
  static void GetParamSoftRange(const ZULUnicodeString& name, VisQuality::RenderMode mode, int& min,
                                int& max);
  static void GetParamSoftRange(const ZULUnicodeString& name, VisQuality::RenderMode mode,
                                double& min, double& max);
  ///@}
  /// The range short help of name in mode.
  static const ZULUnicodeString& GetParamRangeShortHelp(const ZULUnicodeString& name,
                                                        VisQuality::RenderMode mode);
  /// The type of name in mode; 0 for an undefined name.
  static VisQuality::ParamType GetParamType(const ZULUnicodeString& name,
                                            VisQuality::RenderMode mode);
  /// How name of mode follows its static counterpart; NoLink for an undefined name.
  static VisQualityParamList::ELinkMode GetDynamicLinkedToStaticMode(const ZULUnicodeString& name,
                                                                     VisQuality::RenderMode mode);
  ///@{
  /// The marks of name in mode; false for an undefined name.
  static bool IsGroupExpanded(const ZULUnicodeString& name, VisQuality::RenderMode mode);
  static bool IsParamHidden(const ZULUnicodeString& name, VisQuality::RenderMode mode);
  static bool IsParamRangeMergedWithPreset(const ZULUnicodeString& name,
                                           VisQuality::RenderMode mode);
  ///@}
  /// True when name is disabled in mode, with the value it takes while disabled written into
  /// value; false with value untouched otherwise.
  static bool IsParamDisabled(const ZULUnicodeString& name, VisQuality::RenderMode mode,
                              ZULUnicodeString& value);
  /// True when the user overrides name in mode and the store holds its override value, written
  /// into value; false with value untouched otherwise.
  static bool IsParamOverrideSet(const ZULUnicodeString& name, VisQuality::RenderMode mode,
                                 ZULUnicodeString& value);

 private:
  /// The parameter list of the tools object of mode, or an empty list when there is none.
  static const VisQualityParamList& _GetParamList(VisQuality::RenderMode mode);
};

#endif
