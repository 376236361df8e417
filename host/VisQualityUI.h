// VisQualityUI: the host's quality user-interface enumerations.
//
// EModifier says what a parameter rule does to a parameter in the quality panel when the rule
// holds. The quality library's condition lists carry it without reading it, so values beyond the
// two below pass through unchanged.
#ifndef VIS_QUALITY_UI_H
#define VIS_QUALITY_UI_H

#include "ZULHostExport.h"

class ZUL_HOST_API VisQualityUI {
 public:
  enum EModifier : int {
    ModifierHide = 0,
    ModifierDisable = 1,
  };
};

#endif
