// ZULIVizVisualizationSettingAtt: the interface of the host's visualization setting controller
// component ("ZULVizVisualizationSettingCtrl"), through which the quality tools read the user's
// visualization settings. Obtained with ZULInstantiateComponent and this interface's identifier;
// the caller owns one reference and gives it back with Release.
//
// Each setting has an info getter, which fills a ZULSettingInfo, and a value getter with one
// output argument. Every getter answers a status: 0 when it succeeded, negative on failure (the
// output is then untouched).
#ifndef ZUL_I_VIZ_VISUALIZATION_SETTING_ATT_H
#define ZUL_I_VIZ_VISUALIZATION_SETTING_ATT_H

#include "ZULBaseUnknown.h"
#include "ZULHostExport.h"
#include "ZULSettingInfo.h"

// The identifier of the interface, for ZULInstantiateComponent.
extern ZUL_HOST_API const char IID_ZULIVizVisualizationSettingAtt[];

class ZUL_HOST_API ZULIVizVisualizationSettingAtt : public ZULBaseUnknown {
 public:
  // Culling: the minimum pixel size below which objects are not drawn.
  virtual int GetCullingMinPixelSizeInfo(ZULSettingInfo& info) = 0;
  virtual int GetCullingMinPixelSize(unsigned int& value) = 0;
  // The level-of-detail quality.
  virtual int GetLODQualityInfo(ZULSettingInfo& info) = 0;
  virtual int GetLODQuality(float& value) = 0;
  // The anti-aliasing factor, as the controller's code.
  virtual int GetAAFactorInfo(ZULSettingInfo& info) = 0;
  virtual int GetAAFactor(int& code) = 0;
  // Whether anti-aliasing also applies to ambient occlusion.
  virtual int GetAAOnAmbientOcclusionInfo(ZULSettingInfo& info) = 0;
  virtual int GetAAOnAmbientOcclusion(bool& value) = 0;
  // The transparency mode, as the controller's code.
  virtual int GetTransparencyModeInfo(ZULSettingInfo& info) = 0;
  virtual int GetTransparencyMode(int& code) = 0;
  // The dynamic display's culling minimum pixel size.
  virtual int GetDynamicCullingMinPixelSizeInfo(ZULSettingInfo& info) = 0;
  virtual int GetDynamicCullingMinPixelSize(unsigned int& value) = 0;
  // The dynamic display's level-of-detail quality.
  virtual int GetDynamicLODQualityInfo(ZULSettingInfo& info) = 0;
  virtual int GetDynamicLODQuality(float& value) = 0;
  // Whether anti-aliasing is on in the dynamic display.
  virtual int GetDynamicAAInfo(ZULSettingInfo& info) = 0;
  virtual int GetDynamicAA(bool& value) = 0;
  // Whether outlines are allowed in the dynamic display.
  virtual int GetDynamicOutlineInfo(ZULSettingInfo& info) = 0;
  virtual int GetDynamicOutline(bool& value) = 0;
};

#endif
