// ZULCallbackManager: the publishing side of the host's notifications. Subscribers register with
// ZULEventSubscriber::AddCallback; DispatchCallbacks calls them, in the order of subscription, on
// the calling thread. Destroying a manager ends the subscriptions made with it. The manager also
// keeps a log of what it dispatched, so that the embedding program and tests can see it.
#ifndef ZUL_CALLBACK_MANAGER_H
#define ZUL_CALLBACK_MANAGER_H

#include <string>
#include <vector>

#include "ZULHostExport.h"

class ZULNotification;

class ZUL_HOST_API ZULCallbackManager {
 public:
  struct Dispatch {
    std::string notification;
    ZULNotification* object;
    void* data;
  };

  ZULCallbackManager() = default;
  ZULCallbackManager(const ZULCallbackManager&) = delete;
  ZULCallbackManager& operator=(const ZULCallbackManager&) = delete;
  virtual ~ZULCallbackManager();

  // Calls every subscriber of notification. A subscriber that subscribes or is destroyed during
  // the dispatch does not make it fail. Answers the number of callbacks called.
  int DispatchCallbacks(const char* notification, ZULNotification* object, void* data);

  // What was dispatched so far, oldest first.
  const std::vector<Dispatch>& GetDispatched() const { return _dispatched; }
  void ClearDispatched() { _dispatched.clear(); }

 private:
  std::vector<Dispatch> _dispatched;
};

#endif
