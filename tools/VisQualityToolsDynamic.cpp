#include "VisQualityToolsDynamic.h"

#include "VisQualityToolsRegistration.h"

namespace {
const VisQualityToolsRegistration kRegistration("VisQualityToolsDynamic",
                                                fctCreateVisQualityToolsDynamic);
}  // namespace

ZUL_IMPLEMENT_CLASS(VisQualityToolsDynamic, VisQualityToolsImpl)

VisQualityToolsDynamic::VisQualityToolsDynamic()
    : VisQualityToolsImpl("DynamicModeTools", VisQuality::RenderModeDynamic) {}

void VisQualityToolsDynamic::UpdateViewer(ZULVizViewer*, const VisQualityData&) {}

void VisQualityToolsDynamic::ReadSettingValues(ZULIVizVisualizationSettingAtt*, VisQualityData&,
                                               ZULListValZULUnicodeString&) {}

void* fctCreateVisQualityToolsDynamic(void*) {
  // The host allocator answers null instead of throwing, and gives the storage back when the
  // constructor throws.
  return static_cast<ZULBaseUnknown*>(new VisQualityToolsDynamic);
}
