#include "VisQualityToolsVR.h"

#include "VisQualityToolsRegistration.h"

namespace {
const VisQualityToolsRegistration kRegistration("VisQualityToolsVR", fctCreateVisQualityToolsVR);
}  // namespace

ZUL_IMPLEMENT_CLASS(VisQualityToolsVR, VisQualityToolsNative)

VisQualityToolsVR::VisQualityToolsVR()
    : VisQualityToolsNative("VRModeTools", VisQuality::RenderModeVR) {}

void VisQualityToolsVR::UpdateViewer(ZULVizViewer*, const VisQualityData&) {}

void* fctCreateVisQualityToolsVR(void*) {
  // The host allocator answers null instead of throwing, and gives the storage back when the
  // constructor throws.
  return static_cast<ZULBaseUnknown*>(new VisQualityToolsVR);
}
