/// VisQualityToolsNative: the tools of the native render modes, static and virtual reality.
/// They read the visualization setting controller's native settings and push shadows,
/// transparency and the static quality to the viewer. Not created by name: its subclasses
/// VisQualityToolsStatic and VisQualityToolsVR are. Same lifetime and threading as
/// VisQualityToolsImpl.
#ifndef VIS_QUALITY_TOOLS_NATIVE_H
#define VIS_QUALITY_TOOLS_NATIVE_H

#include "VisQualityManagementExport.h"
#include "VisQualityToolsImpl.h"

class VQM_API VisQualityToolsNative : public VisQualityToolsImpl {
  ZUL_DECLARE_CLASS

 public:
  void UpdateViewer(ZULVizViewer* viewer, const VisQualityData& quality) override;
  void ReadSettingValues(ZULIVizVisualizationSettingAtt* controller, VisQualityData& data,
                         ZULListValZULUnicodeString& lockedParams) override;

 protected:
  /// A tools object with the command name name, for render mode mode.
  VisQualityToolsNative(ZULString name, VisQuality::RenderMode mode);
};

#endif
