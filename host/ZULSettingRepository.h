// ZULSettingRepository: the host's settings repository "VisualizationRepository", which holds the
// user's visualization settings by name and tells its subscribers when they change. It is a
// publisher: subscribers register with ZULEventSubscriber::AddCallback for the notification
// Repository_Modified(), and Modify dispatches it to them on the calling thread.
// Thread-safety: the values are guarded by a lock; the dispatch follows ZULCallbackManager.
// Lifetime: the repository lives until the process ends; GetRepository answers the same object.
#ifndef ZUL_SETTING_REPOSITORY_H
#define ZUL_SETTING_REPOSITORY_H

#include <map>
#include <mutex>
#include <string>

#include "ZULCallbackManager.h"
#include "ZULHostExport.h"

class ZUL_HOST_API ZULSettingRepository : public ZULCallbackManager {
 public:
  // The repository named name, or null for any name but "VisualizationRepository" and while the
  // embedding program says that there is no repository; flags, access type and controller are
  // accepted and not used.
  static ZULSettingRepository* GetRepository(const char* name, int flags, int accessType,
                                             void* controller);
  // The name of the notification dispatched after each modification.
  static const char* Repository_Modified();
  // Says whether the host has a repository at all (it has one at start).
  static void SetAvailable(bool available);

  // Sets the setting name to value, then dispatches Repository_Modified() with the repository as
  // data and no notification object; answers the number of subscribers called.
  int Modify(const std::string& name, const std::string& value);
  // True with value written when the repository holds name; false with value untouched otherwise.
  bool GetValue(const std::string& name, std::string& value) const;

 private:
  ZULSettingRepository() = default;

  mutable std::mutex _lock;
  std::map<std::string, std::string> _values;
};

#endif
