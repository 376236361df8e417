/*
 * Compares both names exactly, the component before the interface, so an unknown component answers
 * -1 whatever the interface is, and creates nothing until both match; *out is cleared before any
 * other check.
 */
#include "ZULInstantiateComponent.h"

#include <cstring>

#include "ZULIVizVisualizationSettingAtt.h"
#include "ZULVizVisualizationSettingCtrl.h"

int ZULInstantiateComponent(const char* componentName, const char* iid, void** out) {
  if (out == nullptr) return -4;
  *out = nullptr;
  if (componentName == nullptr || iid == nullptr) return -4;
  if (std::strcmp(componentName, "ZULVizVisualizationSettingCtrl") != 0) return -1;
  if (std::strcmp(iid, IID_ZULIVizVisualizationSettingAtt) != 0) return -2;
  ZULIVizVisualizationSettingAtt* controller = ZULVizVisualizationSettingCtrl::Create();
  if (controller == nullptr) return -3;
  *out = controller;
  return 0;
}
