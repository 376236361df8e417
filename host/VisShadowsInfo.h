// VisShadowsInfo: the rendering support's shadows record, as l_ZULSupport keeps it. The quality
// tools switch shadows on or off through enabled; the filtering and quality modes are those that
// VisCustomizeShadows::CustomizeShadowFiltering sets.
// A plain value type.
#ifndef VIS_SHADOWS_INFO_H
#define VIS_SHADOWS_INFO_H

#include "VisCustomizeShadows.h"

struct VisShadowsInfo {
  bool enabled = false;
  VisCustomizeShadows::Filtering::Mode filtering = VisCustomizeShadows::Filtering::Hard;
  VisCustomizeShadows::Quality::Mode quality = VisCustomizeShadows::Quality::Low;
  // The edge length of the shadow map in pixels.
  int mapSize = 2048;
};

#endif
