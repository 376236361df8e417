/// VisQualityToolsImpl: the quality tools of one render mode, beneath the four classes that the
/// host creates by name (VisQualityToolsStatic, VisQualityToolsDynamic, VisQualityToolsVR,
/// VisQualityToolsGIStatic).
///
/// A tools object owns, by value, the parameter list, the preset list, the condition lists of the
/// parameters and the forced values of the application overrides of its render mode; they live as
/// long as the object. The definition parser fills them through the tools operations, the host
/// and the editor services then query them. Calls between the tools operations go through virtual
/// dispatch, so a subclass override also changes the operations that use it.
/// Created by the factories with the host allocator and freed by Release. Takes no locks: one
/// thread at a time.
/// \class VisQualityToolsImpl
#ifndef VIS_QUALITY_TOOLS_IMPL_H
#define VIS_QUALITY_TOOLS_IMPL_H

#include <map>

#include "VisQuality.h"
#include "VisQualityData.h"
#include "VisQualityManagementExport.h"
#include "VisQualityParamConditionList.h"
#include "VisQualityParamList.h"
#include "VisQualityPresetList.h"
#include "VisQualityTools.h"
#include "VisQualityUI.h"
#include "ZULListValZULUnicodeString.h"
#include "ZULNameIndex.h"
#include "ZULString.h"
#include "ZULUnicodeString.h"

class ZULVizViewer;
class ZULIVizVisualizationSettingAtt;

class VQM_API VisQualityToolsImpl : public VisQualityTools {
  ZUL_DECLARE_CLASS

 public:
  ~VisQualityToolsImpl() override;

  /// Copies preset id of overrideName (else the base preset) into data: 0 when found, 1 with data
  /// untouched. Preset 7 is the settings store's custom preset when it holds one, else preset 7
  /// in the global-illumination modes and preset 6 in the others.
  virtual int GetPresetData(VisQuality::PresetID id, VisQualityData& data,
                            const ZULString& overrideName) const;
  /// True when the base presets hold id; preset 7 with the same custom-preset rule as above.
  virtual bool IsPresetDefined(VisQuality::PresetID id);
  /// 1 for a parameter linked with LinkDisable or LinkHideAndStretch, 2 for
  /// LinkDisableIfNotActivated or LinkHideIfNotActivated, 0 otherwise.
  virtual int GetDynamicLinkType(const ZULUnicodeString& name) const;
  /// Corrects every defined value of data, then applies the store's overrides, then the forced
  /// values of "", then those of overrideName; each step wins over the earlier ones.
  virtual void ApplyOverrides(VisQualityData& data, ZULString overrideName) const;
  /// The value forced for name under overrideName, without fallback to ""; else an empty text that
  /// lives until the library is unloaded.
  virtual const ZULUnicodeString& GetForcedParamValue(const ZULUnicodeString& name,
                                                      const ZULString& overrideName) const;
  /// The condition list of name, or null when no condition was given for it.
  virtual VisQualityParamConditionList* GetParamConditions(const ZULUnicodeString& name);
  /// Copies the store's user preset id (27 to 36) of mode when it is active there, else removes it.
  virtual void UpdateCustomPreset(VisQuality::PresetID id, VisQuality::RenderMode mode);
  /// The members of group in definition order; "" gives every name.
  virtual const ZULListValZULUnicodeString& GetGroupParams(const ZULUnicodeString& group) const;
  /// The group of name, "" for none and for an undefined name.
  virtual const ZULUnicodeString& GetParamGroup(const ZULUnicodeString& name) const;
  /// The parameter list itself, which the parser fills and the editor services read.
  virtual VisQualityParamList& GetParamList();
  /// Gives an undefined name its disabled value and leaves a parameter with a holding rule alone;
  /// otherwise corrects the value. False when the value was not acceptable as it stood.
  virtual bool ApplyParamConditions(VisQualityData& data, const ZULUnicodeString& name);
  /// Appends the rule read from condition to the list of each ";"-separated name of names.
  virtual void AddParamConditions(const ZULUnicodeString& names, const ZULUnicodeString& condition,
                                  const VisQualityUI::EModifier& modifier);
  /// Forces value for name under overrideName ("" outside any override), replacing an earlier one.
  virtual void SetForcedParamValue(const ZULUnicodeString& name, const ZULUnicodeString& value,
                                   const ZULUnicodeString& overrideName);
  /// Makes data the current quality of the viewer's support for this render mode, pushes it with
  /// UpdateViewer, requests the recomputations when the support's current quality changed, redraws
  /// and dispatches VIEWER_QUALITY_CHANGED; nothing for a null viewer.
  virtual void ApplyQuality(ZULVizViewer* viewer, VisQuality::PresetID id,
                            const VisQualityData& data);
  /// Stores data, with its identifier text under "", as preset id of overrideName; always 0.
  virtual int ModifyPreset(VisQuality::PresetID id, const VisQualityData& data,
                           const ZULString& overrideName);
  /// Removes the base preset id: 0 when removed, 1 when absent and always for 6 and 7.
  virtual int RemovePreset(VisQuality::PresetID id);
  /// Loads the definition file, makes presets 6, 7 and 19 exist, synchronises with the settings,
  /// copies the store's stored, user and custom presets and follows the settings repository.
  virtual void Initialize();
  /// True when name is defined and marked disabled.
  virtual bool IsParamDisabled(const ZULUnicodeString& name) const;
  /// Puts the value of name back among the values its definition accepts; true when corrected.
  virtual bool CheckParamValue(VisQualityData& data, const ZULUnicodeString& name) const;
  /// Reads the setting controller into preset 6, turns its locked settings into locked overrides
  /// of the store, and rebuilds preset 21 from preset 6.
  virtual void SynchronizeWithSettings();
  /// Copies the store's active stored presets (9 to 18) and removes the inactive ones.
  virtual void UpdateStoredPresets();
  /// Pushes what the support keeps apart from the current quality record to the viewer.
  virtual void UpdateViewer(ZULVizViewer* viewer, const VisQualityData& quality) = 0;
  /// Sets the values of the controller's settings into data and appends the parameter names of the
  /// locked ones to lockedParams; a setting that cannot be read leaves its parameters untouched.
  virtual void ReadSettingValues(ZULIVizVisualizationSettingAtt* controller, VisQualityData& data,
                                 ZULListValZULUnicodeString& lockedParams) = 0;

  /// Stores preset id, copied from preset base (0: none) or empty, unless it is defined already.
  void EnsurePreset(VisQuality::PresetID id, VisQuality::PresetID base);
  /// Stores preset 7 with the store's custom values over it, when preset 7 can be read.
  void LoadCustomPreset();
  /// UpdateCustomPreset of each user preset, 27 to 36 in order, with mode.
  void UpdateCustomPresets(VisQuality::RenderMode mode);
  /// Reads the definition file fileName, the first found in the folders of "ZULGraphicPath",
  /// into this object; nothing when none is found.
  void LoadDefinitionFile(const char* fileName);

 protected:
  /// A tools object with the command name name, for render mode mode.
  VisQualityToolsImpl(ZULString name, VisQuality::RenderMode mode);

 private:
  using ForcedValues = std::map<ZULUnicodeString, ZULUnicodeString>;

  /// The preset that stands for the custom preset 7 while the store holds none.
  VisQuality::PresetID _CustomPresetFallback() const;
  /// Corrects a boolean, integer or real value v of name; true when corrected.
  static bool _CheckBool(VisQualityData& data, const ZULUnicodeString& name, ZULUnicodeString v);
  bool _CheckInt(VisQualityData& data, const ZULUnicodeString& name,
                 const ZULUnicodeString& v) const;
  bool _CheckReal(VisQualityData& data, const ZULUnicodeString& name,
                  const ZULUnicodeString& v) const;
  bool _CheckEnum(VisQualityData& data, const ZULUnicodeString& name,
                  const ZULUnicodeString& v) const;
  /// Gives each name that the store overrides in this render mode its override value.
  void _ApplyStoreOverrides(VisQualityData& data) const;
  /// The condition list of name, or null, found in the index.
  VQM_LOCAL VisQualityParamConditionList* _FindConditions(const ZULUnicodeString& name) const;
  /// Sets the values forced under overrideName, when there are any.
  void _ApplyForcedValues(VisQualityData& data, const ZULString& overrideName) const;

  VisQualityPresetList _presetList;
  VisQualityParamList _paramList;
  std::map<ZULUnicodeString, VisQualityParamConditionList> _paramConditions;
  std::map<ZULString, ForcedValues> _forcedValues;
  /// The index of _paramConditions: one lookup whatever the number of parameters with conditions.
  ZULNameIndex<std::map<ZULUnicodeString, VisQualityParamConditionList>::value_type>
      _conditionIndex;
};

#endif
