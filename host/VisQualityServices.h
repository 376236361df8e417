// VisQualityServices: helpers of the host's rendering library that the quality tools call.
// Stateless; safe from any thread.
#ifndef VIS_QUALITY_SERVICES_H
#define VIS_QUALITY_SERVICES_H

#include "ZULHostExport.h"
#include "ZULListValZULUnicodeString.h"
#include "ZULUnicodeString.h"

class ZULVizViewer;

class ZUL_HOST_API VisQualityServices {
 public:
  // Replaces list with the pieces of text between separators, in text order. Empty pieces
  // between two separators are kept; an empty text gives no piece, and a separator at the very
  // end gives no extra empty piece: "Low;Medium;" gives 2 pieces, "A;;B" 3, "-5-10" 3.
  static void ComputeListFromString(ZULListValZULUnicodeString& list, const ZULUnicodeString& text,
                                    char separator);
  // True when viewer shows virtual reality; false for a null viewer.
  static bool IsInVirtualRealityMode(ZULVizViewer* viewer);
};

#endif
