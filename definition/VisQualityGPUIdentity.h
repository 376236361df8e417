/// VisQualityGPUIdentity: the graphics identity that the definition parser matches "GPUGroup"
/// sections against: a normalised device name and a vendor word. The parser takes it at its
/// construction; tools that show definition authors and host integrators what the library makes
/// of a graphics device ask it the same way.
///
/// Three process-wide values are fixed at the first call in the process, with thread-safe one-time
/// initialisation: whether a test harness runs (the host's recorder replays or captures, or
/// "UVT_LOG_NAME" is set) and the overrides "VisQualityGPUName" and "VisQualityGPUVendor". The
/// host's graphics-card queries are asked anew at each call. Safe from any thread.
#ifndef VIS_QUALITY_GPU_IDENTITY_H
#define VIS_QUALITY_GPU_IDENTITY_H

#include "VisQualityManagementExport.h"
#include "ZULUnicodeString.h"

class VQM_API VisQualityGPUIdentity {
 public:
  VisQualityGPUIdentity() = delete;

  /// Writes the normalised device name and the vendor word of the running process; returns 0.
  static int Identify(ZULUnicodeString& gpuName, ZULUnicodeString& gpuVendor);

  /// The device name reduced to its short lower-case form.
  static ZULUnicodeString NormaliseName(ZULUnicodeString name);

 private:
  /// The vendor word of the host's vendor identifier; "" for an identifier not known.
  static ZULUnicodeString VendorWord();
};

#endif
