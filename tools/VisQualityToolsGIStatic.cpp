#include "VisQualityToolsGIStatic.h"

#include "VisQualityClassRegistration.h"

namespace {
const VisQualityClassRegistration kRegistration("VisQualityToolsGIStatic",
                                                fctCreateVisQualityToolsGIStatic);
}  // namespace

ZUL_IMPLEMENT_CLASS(VisQualityToolsGIStatic, VisQualityToolsGI)

VisQualityToolsGIStatic::VisQualityToolsGIStatic()
    : VisQualityToolsGI("GIStaticModeTools", VisQuality::RenderModeGIStatic) {}

void VisQualityToolsGIStatic::Initialize() {
  VisQualityToolsGI::Initialize();
  SynchronizeWithSettings();
  UpdateStoredPresets();
  UpdateCustomPresets(GetRenderMode());
  LoadCustomPreset();
}

void* fctCreateVisQualityToolsGIStatic(void*) {
  // The host allocator answers null instead of throwing, and gives the storage back when the
  // constructor throws.
  return static_cast<ZULBaseUnknown*>(new VisQualityToolsGIStatic);
}
