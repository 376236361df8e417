// ZULVisBaseEnv: the host rendering library's environment facts. The quality library asks it for
// the version of the host's visual quality manager, against which definition files test their
// "UVTMinVersion" and "UVTMaxVersion" conditions.
//
// The version is what the embedding program set, 1 by default. Thread-safe.
#ifndef ZUL_VIS_BASE_ENV_H
#define ZUL_VIS_BASE_ENV_H

#include "ZULHostExport.h"

class ZUL_HOST_API ZULVisBaseEnv {
 public:
  // The version a process has until the embedding program sets another.
  static constexpr int kDefaultVisualQualityManagerVersion = 1;

  // The version number of the host's visual quality manager.
  static int GetVisualQualityManagerVersion();
  // Makes GetVisualQualityManagerVersion answer version.
  static void SetVisualQualityManagerVersion(int version);
};

#endif
