/// VisQualityToolsGI: the tools of the global-illumination render modes. They read their own
/// definition file, adapt the denoiser parameters to the graphics card and take their stored
/// presets from the settings store under their own render mode; they read no setting
/// controller, push nothing to the viewer and do not follow the settings repository. Not created
/// by name: its subclass VisQualityToolsGIStatic is. Same lifetime and threading as
/// VisQualityToolsImpl.
#ifndef VIS_QUALITY_TOOLS_GI_H
#define VIS_QUALITY_TOOLS_GI_H

#include "VisQualityManagementExport.h"
#include "VisQualityToolsImpl.h"

class VQM_API VisQualityToolsGI : public VisQualityToolsImpl {
  ZUL_DECLARE_CLASS

 public:
  /// Requests the sprite maps to be updated when data differs from the support's current quality
  /// of this render mode, then applies it as every tools class does.
  void ApplyQuality(ZULVizViewer* viewer, VisQuality::PresetID id,
                    const VisQualityData& data) override;
  /// Loads the global-illumination definition file and, unless a recording or a test run that
  /// does not test the denoiser is going on, disables "Denoiser" and "StartIteration" on any
  /// graphics vendor but "NVIDIA".
  void Initialize() override;
  /// Changes nothing: the global-illumination modes follow no setting controller.
  void SynchronizeWithSettings() override;
  /// Copies the store's active stored presets (9 to 18) of mode 4; inactive ones stay.
  void UpdateStoredPresets() override;
  /// Pushes nothing: the current quality stored by ApplyQuality is all the viewer gets.
  void UpdateViewer(ZULVizViewer* viewer, const VisQualityData& quality) override;
  /// Reads nothing.
  void ReadSettingValues(ZULIVizVisualizationSettingAtt* controller, VisQualityData& data,
                         ZULListValZULUnicodeString& lockedParams) override;

 protected:
  /// A tools object with the command name name, for render mode mode.
  VisQualityToolsGI(ZULString name, VisQuality::RenderMode mode);
};

#endif
