// ZULCallbackManager: the publishing side of the host's notifications. Subscribers register with
// ZULEventSubscriber::AddCallback; DispatchCallbacks calls them, in the order of subscription, on
// the calling thread. Destroying a manager ends the subscriptions made with it. The manager also
// keeps a log of its last kMaxDispatched dispatches, so that the embedding program, the tool and
// tests can see what it dispatched without the log growing with the process's lifetime.
// Thread-safe through the subscriptions' process-wide lock (ZULEventSubscriber).
#ifndef ZUL_CALLBACK_MANAGER_H
#define ZUL_CALLBACK_MANAGER_H

#include <cstddef>
#include <deque>
#include <string>

#include "ZULHostExport.h"

class ZULNotification;

class ZUL_HOST_API ZULCallbackManager {
 public:
  struct Dispatch {
    std::string notification;
    ZULNotification* object;
    void* data;
  };

  // The number of dispatches the log keeps, the most recent ones.
  static constexpr std::size_t kMaxDispatched = 1024;

  ZULCallbackManager() = default;
  ZULCallbackManager(const ZULCallbackManager&) = delete;
  ZULCallbackManager& operator=(const ZULCallbackManager&) = delete;
  virtual ~ZULCallbackManager();

  // Records the dispatch, then calls every subscriber of notification live at that moment; one
  // destroyed meanwhile is skipped, one subscribed meanwhile waits for the next dispatch. Answers
  // the number of callbacks called (0 for a null notification, which is not recorded).
  int DispatchCallbacks(const char* notification, ZULNotification* object, void* data);

  // The last kMaxDispatched dispatches (all of them, up to that number), oldest first; read it
  // while no dispatch runs.
  const std::deque<Dispatch>& GetDispatched() const { return _dispatched; }
  // Forgets what was dispatched so far.
  void ClearDispatched();

 private:
  std::deque<Dispatch> _dispatched;
};

#endif
