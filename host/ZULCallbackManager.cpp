/*
 * Logs a dispatch and collects the matching subscription ids under the lock shared with
 * ZULEventSubscriber, then calls the subscribers by id once that lock is released.
 */
#include "ZULCallbackManager.h"

#include <mutex>

#include "ZULEventSubscriber.h"

ZULCallbackManager::~ZULCallbackManager() { ZULEventSubscriber::_EndPublisher(this); }

int ZULCallbackManager::DispatchCallbacks(const char* notification, ZULNotification* object,
                                          void* data) {
  if (!notification) return 0;
  std::vector<ZULEventSubscriber::SubscriptionId> ids;
  {
    std::lock_guard<std::mutex> guard(ZULEventSubscriber::_Lock());
    // Makes room before the append, so the log never exceeds 1024 entries: dispatch 1025 pushes
    // out the first.
    if (_dispatched.size() == kMaxDispatched) _dispatched.pop_front();
    _dispatched.push_back(Dispatch{notification, object, data});
    ids = ZULEventSubscriber::_Subscriptions(this, notification);
  }
  // A method may destroy this manager: from here on only the collected ids are used.
  int called = 0;
  for (auto id : ids) {
    if (ZULEventSubscriber::_CallIfLive(id)) ++called;
  }
  return called;
}

void ZULCallbackManager::ClearDispatched() {
  std::lock_guard<std::mutex> guard(ZULEventSubscriber::_Lock());
  _dispatched.clear();
}
