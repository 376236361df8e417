#include "VisQualityToolsDynamic.h"

#include "VisQualityClassRegistration.h"
#include "VisQualitySettingReader.h"
#include "ZULIVizVisualizationSettingAtt.h"
#include "ZULSupport.h"
#include "ZULVizViewer.h"
#include "l_ZULSupport.h"

namespace {
const VisQualityClassRegistration kRegistration("VisQualityToolsDynamic",
                                                fctCreateVisQualityToolsDynamic);

// Sets anti-aliasing of the dynamic display: off gives no factor and no anti-aliasing on ambient
// occlusion; on takes both from the controller's native settings, each only when it can be read
// (and the factor only when its code is listed).
void SetDynamicAntiAliasing(ZULIVizVisualizationSettingAtt& controller, VisQualityData& data,
                            bool on) {
  if (!on) {
    data.SetValue("AAFactor", "None");
    data.SetValue("UseAAOnSSAO", "false");
    return;
  }
  int code = 0;
  ZULUnicodeString factor;
  if (controller.GetAAFactor(code) >= 0 && VisQualitySettingReader::FactorText(code, factor)) {
    data.SetValue("AAFactor", factor);
  }
  bool onAmbientOcclusion = false;
  if (controller.GetAAOnAmbientOcclusion(onAmbientOcclusion) >= 0) {
    data.SetValue("UseAAOnSSAO", onAmbientOcclusion ? "true" : "false");
  }
}
}  // namespace

ZUL_IMPLEMENT_CLASS(VisQualityToolsDynamic, VisQualityToolsImpl)

VisQualityToolsDynamic::VisQualityToolsDynamic()
    : VisQualityToolsImpl("DynamicModeTools", VisQuality::RenderModeDynamic) {}

void VisQualityToolsDynamic::UpdateViewer(ZULVizViewer* viewer, const VisQualityData& quality) {
  if (viewer == nullptr) return;
  // While the static mode is linked, the static tools set the dynamic quality as well.
  if (viewer->GetSupport()->GetLetter()->IsRenderModeLinked(VisQuality::RenderModeStatic)) return;
  viewer->SetDynamicQuality(quality.GetViewerQualityValue(), quality.GetViewerQualityLevel());
}

void VisQualityToolsDynamic::ReadSettingValues(ZULIVizVisualizationSettingAtt* controller,
                                               VisQualityData& data,
                                               ZULListValZULUnicodeString& lockedParams) {
  if (controller == nullptr) return;
  using Att = ZULIVizVisualizationSettingAtt;
  VisQualitySettingReader reader(*controller, data, lockedParams);
  reader.ReadUnsigned(&Att::GetDynamicCullingMinPixelSizeInfo, &Att::GetDynamicCullingMinPixelSize,
                      "CullMinPixelSize");
  reader.ReadReal(&Att::GetDynamicLODQualityInfo, &Att::GetDynamicLODQuality, "LODQuality");
  bool antiAliasing = false;
  if (reader.Read(&Att::GetDynamicAAInfo, &Att::GetDynamicAA, antiAliasing,
                  {"AAFactor", "UseAAOnSSAO"})) {
    SetDynamicAntiAliasing(*controller, data, antiAliasing);
  }
  reader.ReadBool(&Att::GetDynamicOutlineInfo, &Att::GetDynamicOutline, "AllowOutline");
}

void* fctCreateVisQualityToolsDynamic(void*) {
  // The host allocator answers null instead of throwing, and gives the storage back when the
  // constructor throws.
  return static_cast<ZULBaseUnknown*>(new VisQualityToolsDynamic);
}
