/*
 * Keeps two process-wide sets of names, one for features and one for algorithms, and answers a
 * query by looking its name up. The public functions differ only in the set they pass on to
 * Contains or Declare, which do the null check and the locking. One mutex guards both sets, so a
 * reset empties them in a single step for other threads.
 */
#include "ZULRenderingCapabilities.h"

#include <mutex>
#include <set>
#include <string>

namespace {

struct Capabilities {
  std::mutex lock;
  std::set<std::string> features;
  std::set<std::string> algorithms;
};

Capabilities& GetCapabilities() {
  // Built on first use, which C++ makes thread-safe, so calls during static initialisation find it
  // ready.
  static Capabilities capabilities;
  return capabilities;
}

// The set is chosen by a pointer to member, so it is reached only once the lock is held.
bool Contains(std::set<std::string> Capabilities::*names, const char* name) {
  if (!name) return false;
  Capabilities& capabilities = GetCapabilities();
  std::lock_guard<std::mutex> guard(capabilities.lock);
  return (capabilities.*names).count(name) > 0;
}

void Declare(std::set<std::string> Capabilities::*names, const char* name, bool supported) {
  if (!name) return;
  Capabilities& capabilities = GetCapabilities();
  std::lock_guard<std::mutex> guard(capabilities.lock);
  if (supported) {
    (capabilities.*names).insert(name);
  } else {
    (capabilities.*names).erase(name);
  }
}

}  // namespace

bool IsFeatureSupported(const char* name) { return Contains(&Capabilities::features, name); }

bool IsAlgoSupported(const char* name) { return Contains(&Capabilities::algorithms, name); }

void ZULSetFeatureSupported(const char* name, bool supported) {
  Declare(&Capabilities::features, name, supported);
}

void ZULSetAlgoSupported(const char* name, bool supported) {
  Declare(&Capabilities::algorithms, name, supported);
}

void ZULResetRenderingCapabilities() {
  Capabilities& capabilities = GetCapabilities();
  std::lock_guard<std::mutex> guard(capabilities.lock);
  capabilities.features.clear();
  capabilities.algorithms.clear();
}
