// VisQualityToolsGI: the tools of the global-illumination render modes. They read their own
// definition file, adapt the denoiser parameters to the graphics card and take their stored
// presets from the settings store under their own render mode; they read no setting
// controller, push nothing to the viewer and do not follow the settings repository. Not created
// by name: its subclass VisQualityToolsGIStatic is. Same lifetime and threading as
// VisQualityToolsImpl.
#ifndef VIS_QUALITY_TOOLS_GI_H
#define VIS_QUALITY_TOOLS_GI_H

#include "VisQualityToolsImpl.h"

class VisQualityToolsGI : public VisQualityToolsImpl {
  ZUL_DECLARE_CLASS

 public:
  void ApplyQuality(ZULVizViewer* viewer, VisQuality::PresetID id,
                    const VisQualityData& data) override;
  void Initialize() override;
  // Changes nothing: the global-illumination modes follow no setting controller.
  void SynchronizeWithSettings() override;
  void UpdateStoredPresets() override;
  // Pushes nothing: the current quality stored by ApplyQuality is all the viewer gets.
  void UpdateViewer(ZULVizViewer* viewer, const VisQualityData& quality) override;
  // Reads nothing.
  void ReadSettingValues(ZULIVizVisualizationSettingAtt* controller, VisQualityData& data,
                         ZULListValZULUnicodeString& lockedParams) override;

 protected:
  VisQualityToolsGI(ZULString name, VisQuality::RenderMode mode);
};

#endif
