/// VisQualityToolsDynamic: the tools of the dynamic render mode (2), created by the host by the
/// name "VisQualityToolsDynamic" with the command name "DynamicModeTools". It reads the setting
/// controller's dynamic-display settings and pushes the dynamic quality to the viewer.
/// Same lifetime and threading as VisQualityToolsImpl.
#ifndef VIS_QUALITY_TOOLS_DYNAMIC_H
#define VIS_QUALITY_TOOLS_DYNAMIC_H

#include "VisQualityManagementExport.h"
#include "VisQualityToolsImpl.h"

class VQM_API VisQualityToolsDynamic : public VisQualityToolsImpl {
  ZUL_DECLARE_CLASS

 public:
  VisQualityToolsDynamic();

  void UpdateViewer(ZULVizViewer* viewer, const VisQualityData& quality) override;
  void ReadSettingValues(ZULIVizVisualizationSettingAtt* controller, VisQualityData& data,
                         ZULListValZULUnicodeString& lockedParams) override;
};

/// Creates a VisQualityToolsDynamic with the host allocator; null when the allocator gives no
/// memory.
extern "C" VQM_API void* fctCreateVisQualityToolsDynamic(void*);

#endif
