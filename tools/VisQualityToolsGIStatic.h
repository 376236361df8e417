/// VisQualityToolsGIStatic: the tools of the static global-illumination render mode (4), created
/// by the host by the name "VisQualityToolsGIStatic" with the command name "GIStaticModeTools".
/// Its initialisation adds the stored and custom presets of its render mode.
/// Same lifetime and threading as VisQualityToolsImpl.
#ifndef VIS_QUALITY_TOOLS_GI_STATIC_H
#define VIS_QUALITY_TOOLS_GI_STATIC_H

#include "VisQualityManagementExport.h"
#include "VisQualityToolsGI.h"

class VQM_API VisQualityToolsGIStatic : public VisQualityToolsGI {
  ZUL_DECLARE_CLASS

 public:
  VisQualityToolsGIStatic();

  /// The global-illumination initialisation, then the stored, user and custom presets of mode 4.
  void Initialize() override;
};

/// Creates a VisQualityToolsGIStatic with the host allocator; null when the allocator gives no
/// memory.
extern "C" VQM_API void* fctCreateVisQualityToolsGIStatic(void*);

#endif
