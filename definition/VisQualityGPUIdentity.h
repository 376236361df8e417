// VisQualityGPUIdentity: the graphics identity that the definition parser matches "GPUGroup"
// sections against, for tools that show definition authors and host integrators what the
// library makes of a graphics device.
//
// The answer is that of a parser constructed at the moment of the call: it fixes the
// process-wide values of the GPU identification (test-harness flag, "VisQualityGPUName" and
// "VisQualityGPUVendor") as the first reading of a definition file does, and asks the host's
// graphics-card queries anew. Safe from any thread, as the parser's construction is.
#ifndef VIS_QUALITY_GPU_IDENTITY_H
#define VIS_QUALITY_GPU_IDENTITY_H

#include "VisQualityManagementExport.h"
#include "ZULUnicodeString.h"

class VQM_API VisQualityGPUIdentity {
 public:
  VisQualityGPUIdentity() = delete;

  // Writes the normalised device name and the vendor word of the running process: 0, or 1 with
  // both untouched when no parser could be made.
  static int Identify(ZULUnicodeString& gpuName, ZULUnicodeString& gpuVendor);
};

#endif
