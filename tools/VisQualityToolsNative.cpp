/*
 * Applies a quality to a viewer and, in the other direction, turns the settings of a controller
 * into preset values. UpdateViewer pushes shadows, transparency and quality levels to the viewer
 * and its support. ReadSettingValues fills the caller's data and list of locked names through a
 * VisQualitySettingReader. Both do nothing when given a null pointer.
 */
#include "VisQualityToolsNative.h"

#include <utility>

#include "VisCustomizeShadows.h"
#include "VisQualitySettingReader.h"
#include "VisShadowsInfo.h"
#include "ZULIVizVisualizationSettingAtt.h"
#include "ZULSupport.h"
#include "ZULVizViewer.h"
#include "l_ZULSupport.h"

ZUL_IMPLEMENT_CLASS(VisQualityToolsNative, VisQualityToolsImpl)

VisQualityToolsNative::VisQualityToolsNative(ZULString name, VisQuality::RenderMode mode)
    : VisQualityToolsImpl(std::move(name), mode) {}

void VisQualityToolsNative::UpdateViewer(ZULVizViewer* viewer, const VisQualityData& quality) {
  if (viewer == nullptr) return;
  ZULSupport* support = viewer->GetSupport();
  l_ZULSupport* letter = support->GetLetter();
  VisCustomizeShadows::CustomizeShadowFiltering(support, quality.GetShadowFilteringMode(),
                                                quality.GetShadowQualityMode());
  // Info structures are fetched, changed in one field and set again, so their other fields keep
  // the viewer's current values.
  VisShadowsInfo shadows = letter->GetShadowsInfo();
  shadows.enabled = quality.GetShadowFlag() != 0;
  letter->SetShadowsInfo(shadows);
  l_ZULSupport::TransparencyInfo transparency = letter->GetTransparencyInfo();
  transparency.mode = quality.GetTransparencyMode();
  letter->SetTransparencyInfo(transparency);
  support->InvalidInfiniteEnv(1);
  viewer->SetStaticQuality(quality.GetViewerQualityValue(), quality.GetViewerQualityLevel());
  // The dynamic quality follows only while that mode is linked to the static one; otherwise it
  // stays as it was.
  if (letter->IsRenderModeLinked(VisQuality::RenderModeStatic)) {
    viewer->SetDynamicQuality(quality.GetViewerQualityValue(), quality.GetViewerQualityLevel());
  }
}

void VisQualityToolsNative::ReadSettingValues(ZULIVizVisualizationSettingAtt* controller,
                                              VisQualityData& data,
                                              ZULListValZULUnicodeString& lockedParams) {
  if (controller == nullptr) return;
  using Att = ZULIVizVisualizationSettingAtt;
  // Each call below pairs the getter of a setting's info with the getter of its value and names
  // the parameter to fill.
  VisQualitySettingReader reader(*controller, data, lockedParams);
  reader.ReadUnsigned(&Att::GetCullingMinPixelSizeInfo, &Att::GetCullingMinPixelSize,
                      "CullMinPixelSize");
  reader.ReadReal(&Att::GetLODQualityInfo, &Att::GetLODQuality, "LODQuality");
  reader.ReadFactor(&Att::GetAAFactorInfo, &Att::GetAAFactor, "AAFactor");
  reader.ReadBool(&Att::GetAAOnAmbientOcclusionInfo, &Att::GetAAOnAmbientOcclusion, "UseAAOnSSAO");
  reader.ReadTransparency(&Att::GetTransparencyModeInfo, &Att::GetTransparencyMode, "TranspMode");
}
