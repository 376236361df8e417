/*
 * Keeps one process-wide version number in an atomic, so reads and writes need no lock.
 */
#include "ZULVisBaseEnv.h"

#include <atomic>

namespace {
std::atomic<int> g_version{ZULVisBaseEnv::kDefaultVisualQualityManagerVersion};
}

int ZULVisBaseEnv::GetVisualQualityManagerVersion() { return g_version.load(); }

void ZULVisBaseEnv::SetVisualQualityManagerVersion(int version) { g_version.store(version); }
