// ZULVizVisualizationSettingCtrl: the host's visualization setting controller component, created
// by ZULInstantiateComponent under the name "ZULVizVisualizationSettingCtrl". It answers what the
// embedding program set in the process-wide controller state with the static setters below.
//
// A getter fails (status -1, output untouched) when its part of the setting was never set, when
// the setting was made to fail for that getter, or, for a value getter, when the value was set
// with another type than the getter's. Reset forgets everything, so that by default every getter
// fails.
// Thread-safety: the state is guarded by one lock; getters and setters may run on any thread.
// Lifetime: reference counted, destroyed by the last Release.
#ifndef ZUL_VIZ_VISUALIZATION_SETTING_CTRL_H
#define ZUL_VIZ_VISUALIZATION_SETTING_CTRL_H

#include "ZULHostExport.h"
#include "ZULIVizVisualizationSettingAtt.h"
#include "ZULSettingInfo.h"

class ZUL_HOST_API ZULVizVisualizationSettingCtrl : public ZULIVizVisualizationSettingAtt {
  ZUL_DECLARE_CLASS

 public:
  enum ESetting : int {
    CullingMinPixelSize,
    LODQuality,
    AAFactor,
    AAOnAmbientOcclusion,
    TransparencyMode,
    DynamicCullingMinPixelSize,
    DynamicLODQuality,
    DynamicAA,
    DynamicOutline,
  };
  // The getters of a setting that SetFailure makes fail, combined with |.
  enum EGetter : int { InfoGetter = 1, ValueGetter = 2 };

  // A new controller with one reference, or null when creation was made to fail or no memory is
  // left.
  static ZULVizVisualizationSettingCtrl* Create();
  // The number of controllers that are alive.
  static int GetInstanceCount();

  // Forgets every info, value and failure, and lets creation succeed again.
  static void Reset();
  // Makes the info getter of setting answer info.
  static void SetInfo(ESetting setting, const ZULSettingInfo& info);
  // Makes the value getter of setting answer value; the type must be the getter's.
  static void SetValue(ESetting setting, unsigned int value);
  static void SetValue(ESetting setting, int value);
  static void SetValue(ESetting setting, float value);
  static void SetValue(ESetting setting, bool value);
  // Makes the getters of setting named in getters (EGetter values) fail; 0 makes none fail.
  static void SetFailure(ESetting setting, int getters);
  // Makes Create answer null while fails is true.
  static void SetCreationFailure(bool fails);

  int GetCullingMinPixelSizeInfo(ZULSettingInfo& info) override;
  int GetCullingMinPixelSize(unsigned int& value) override;
  int GetLODQualityInfo(ZULSettingInfo& info) override;
  int GetLODQuality(float& value) override;
  int GetAAFactorInfo(ZULSettingInfo& info) override;
  int GetAAFactor(int& code) override;
  int GetAAOnAmbientOcclusionInfo(ZULSettingInfo& info) override;
  int GetAAOnAmbientOcclusion(bool& value) override;
  int GetTransparencyModeInfo(ZULSettingInfo& info) override;
  int GetTransparencyMode(int& code) override;
  int GetDynamicCullingMinPixelSizeInfo(ZULSettingInfo& info) override;
  int GetDynamicCullingMinPixelSize(unsigned int& value) override;
  int GetDynamicLODQualityInfo(ZULSettingInfo& info) override;
  int GetDynamicLODQuality(float& value) override;
  int GetDynamicAAInfo(ZULSettingInfo& info) override;
  int GetDynamicAA(bool& value) override;
  int GetDynamicOutlineInfo(ZULSettingInfo& info) override;
  int GetDynamicOutline(bool& value) override;

 private:
  ZULVizVisualizationSettingCtrl();
  ~ZULVizVisualizationSettingCtrl() override;

  // Fills info from the state of setting; 0, or -1 when it fails.
  static int _GetInfo(ESetting setting, ZULSettingInfo& info);
  // Fills value from the state of setting; 0, or -1 when it fails.
  template <typename T>
  ZUL_HOST_LOCAL static int _GetValue(ESetting setting, T& value);
};

#endif
