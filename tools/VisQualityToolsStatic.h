/// VisQualityToolsStatic: the tools of the static render mode (1), created by the host by the name
/// "VisQualityToolsStatic" with the command name "StaticModeTools". Outside virtual reality it
/// pushes the native quality to the viewer; in virtual reality the VR tools do.
/// Same lifetime and threading as VisQualityToolsImpl.
#ifndef VIS_QUALITY_TOOLS_STATIC_H
#define VIS_QUALITY_TOOLS_STATIC_H

#include "VisQualityManagementExport.h"
#include "VisQualityToolsNative.h"

class VQM_API VisQualityToolsStatic : public VisQualityToolsNative {
  ZUL_DECLARE_CLASS

 public:
  VisQualityToolsStatic();

  void UpdateViewer(ZULVizViewer* viewer, const VisQualityData& quality) override;
};

/// Creates a VisQualityToolsStatic with the host allocator; null when the allocator gives no
/// memory.
extern "C" VQM_API void* fctCreateVisQualityToolsStatic(void*);

#endif
