#include "VisQualityToolsStatic.h"

#include "VisQualityClassRegistration.h"
#include "VisQualityServices.h"

namespace {
const VisQualityClassRegistration kRegistration("VisQualityToolsStatic",
                                                fctCreateVisQualityToolsStatic);
}  // namespace

ZUL_IMPLEMENT_CLASS(VisQualityToolsStatic, VisQualityToolsNative)

VisQualityToolsStatic::VisQualityToolsStatic()
    : VisQualityToolsNative("StaticModeTools", VisQuality::RenderModeStatic) {}

void VisQualityToolsStatic::UpdateViewer(ZULVizViewer* viewer, const VisQualityData& quality) {
  // In virtual reality the VR tools push their own quality.
  if (VisQualityServices::IsInVirtualRealityMode(viewer)) return;
  VisQualityToolsNative::UpdateViewer(viewer, quality);
}

void* fctCreateVisQualityToolsStatic(void*) {
  // The host allocator answers null instead of throwing, and gives the storage back when the
  // constructor throws.
  return static_cast<ZULBaseUnknown*>(new VisQualityToolsStatic);
}
