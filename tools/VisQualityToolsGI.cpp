#include "VisQualityToolsGI.h"

#include <utility>

ZUL_IMPLEMENT_CLASS(VisQualityToolsGI, VisQualityToolsImpl)

VisQualityToolsGI::VisQualityToolsGI(ZULString name, VisQuality::RenderMode mode)
    : VisQualityToolsImpl(std::move(name), mode) {}

void VisQualityToolsGI::ApplyQuality(ZULVizViewer*, VisQuality::PresetID, const VisQualityData&) {}

void VisQualityToolsGI::Initialize() {}

void VisQualityToolsGI::SynchronizeWithSettings() {}

void VisQualityToolsGI::UpdateStoredPresets() {}

void VisQualityToolsGI::UpdateViewer(ZULVizViewer*, const VisQualityData&) {}

void VisQualityToolsGI::ReadSettingValues(ZULIVizVisualizationSettingAtt*, VisQualityData&,
                                          ZULListValZULUnicodeString&) {}
