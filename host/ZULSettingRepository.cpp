/*
 * Keeps named settings in a map under a lock and hands out one shared repository while the
 * availability flag is set. Clearing the flag only stops new lookups; a pointer obtained earlier
 * still reads and changes values.
 */
#include "ZULSettingRepository.h"

#include <atomic>
#include <cstring>

namespace {
std::atomic<bool> g_available{true};
}

ZULSettingRepository* ZULSettingRepository::GetRepository(const char* name, int, int, void*) {
  if (name == nullptr || std::strcmp(name, "VisualizationRepository") != 0) return nullptr;
  if (!g_available.load()) return nullptr;
  // Never destroyed: subscribers may still end their subscriptions while the process exits.
  static ZULSettingRepository* const repository = new ZULSettingRepository();
  return repository;
}

const char* ZULSettingRepository::Repository_Modified() { return "Repository_Modified"; }

void ZULSettingRepository::SetAvailable(bool available) { g_available.store(available); }

int ZULSettingRepository::Modify(const std::string& name, const std::string& value) {
  {
    // The lock ends before the dispatch, so that a subscriber can call GetValue from its callback;
    // the mutex is not recursive and would deadlock.
    std::lock_guard<std::mutex> guard(_lock);
    _values[name] = value;
  }
  return DispatchCallbacks(Repository_Modified(), nullptr, this);
}

bool ZULSettingRepository::GetValue(const std::string& name, std::string& value) const {
  std::lock_guard<std::mutex> guard(_lock);
  auto found = _values.find(name);
  if (found == _values.end()) return false;
  value = found->second;
  return true;
}
