// VisCustomizeShadows: the viewer's shadow customisation. The quality record derives its two
// shadow modes from its values; the tools hand them to CustomizeShadowFiltering.
#ifndef VIS_CUSTOMIZE_SHADOWS_H
#define VIS_CUSTOMIZE_SHADOWS_H

#include "ZULHostExport.h"

class ZULSupport;

class ZUL_HOST_API VisCustomizeShadows {
 public:
  struct Filtering {
    enum Mode : int { Hard = 0, Soft = 1, ContactHardening = 2 };
  };
  struct Quality {
    enum Mode : int { Low = 0, Medium = 1, High = 2, Ultra = 3 };
  };

  // Sets the shadow filtering and quality of the support's shadows.
  static void CustomizeShadowFiltering(ZULSupport* support, Filtering::Mode filtering,
                                       Quality::Mode quality);
};

#endif
