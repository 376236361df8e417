#include "VisQualityToolsNative.h"

#include <utility>

ZUL_IMPLEMENT_CLASS(VisQualityToolsNative, VisQualityToolsImpl)

VisQualityToolsNative::VisQualityToolsNative(ZULString name, VisQuality::RenderMode mode)
    : VisQualityToolsImpl(std::move(name), mode) {}

void VisQualityToolsNative::UpdateViewer(ZULVizViewer*, const VisQualityData&) {}

void VisQualityToolsNative::ReadSettingValues(ZULIVizVisualizationSettingAtt*, VisQualityData&,
                                              ZULListValZULUnicodeString&) {}
