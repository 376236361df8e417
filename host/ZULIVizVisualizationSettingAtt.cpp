/*
 * Defines the interface identifier; the header's extern declaration gives this const array
 * external linkage.
 */
#include "ZULIVizVisualizationSettingAtt.h"

const char IID_ZULIVizVisualizationSettingAtt[] = "ZULIVizVisualizationSettingAtt";
