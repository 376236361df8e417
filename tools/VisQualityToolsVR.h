/// VisQualityToolsVR: the tools of the virtual-reality render mode (3), created by the host by the
/// name "VisQualityToolsVR" with the command name "VRModeTools". Only in virtual reality it
/// pushes the native quality to the viewer, and the dynamic quality with it.
/// Same lifetime and threading as VisQualityToolsImpl.
#ifndef VIS_QUALITY_TOOLS_VR_H
#define VIS_QUALITY_TOOLS_VR_H

#include "VisQualityManagementExport.h"
#include "VisQualityToolsNative.h"

class VQM_API VisQualityToolsVR : public VisQualityToolsNative {
  ZUL_DECLARE_CLASS

 public:
  VisQualityToolsVR();

  void UpdateViewer(ZULVizViewer* viewer, const VisQualityData& quality) override;
};

/// Creates a VisQualityToolsVR with the host allocator; null when the allocator gives no memory.
extern "C" VQM_API void* fctCreateVisQualityToolsVR(void*);

#endif
