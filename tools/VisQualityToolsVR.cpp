#include "VisQualityToolsVR.h"

#include "VisQualityClassRegistration.h"
#include "VisQualityServices.h"
#include "ZULVizViewer.h"

namespace {
const VisQualityClassRegistration kRegistration("VisQualityToolsVR", fctCreateVisQualityToolsVR);
}  // namespace

ZUL_IMPLEMENT_CLASS(VisQualityToolsVR, VisQualityToolsNative)

VisQualityToolsVR::VisQualityToolsVR()
    : VisQualityToolsNative("VRModeTools", VisQuality::RenderModeVR) {}

void VisQualityToolsVR::UpdateViewer(ZULVizViewer* viewer, const VisQualityData& quality) {
  if (!VisQualityServices::IsInVirtualRealityMode(viewer)) return;
  VisQualityToolsNative::UpdateViewer(viewer, quality);
  viewer->SetDynamicQuality(quality.GetViewerQualityValue(), quality.GetViewerQualityLevel());
}

void* fctCreateVisQualityToolsVR(void*) {
  // The host allocator answers null instead of throwing, and gives the storage back when the
  // constructor throws.
  return static_cast<ZULBaseUnknown*>(new VisQualityToolsVR);
}
