// ZULEventSubscriber: the subscription side of the host's notifications. A subscriber asks a
// publisher (a ZULCallbackManager) to call one of its methods whenever a named notification is
// dispatched. Its callbacks end when it is destroyed: a notification dispatched afterwards never
// reaches it. Subscriptions and dispatch are guarded by one process-wide lock, so a subscriber may
// be destroyed on another thread than the one that dispatches.
#ifndef ZUL_EVENT_SUBSCRIBER_H
#define ZUL_EVENT_SUBSCRIBER_H

#include "ZULHostExport.h"

class ZULCallbackManager;

class ZUL_HOST_API ZULEventSubscriber {
 public:
  // A method of the subscriber, called through virtual dispatch when it is virtual. A derived
  // class passes static_cast<ZULEventSubscriber::Method>(&Derived::Method).
  using Method = void (ZULEventSubscriber::*)();

  ZULEventSubscriber() = default;
  ZULEventSubscriber(const ZULEventSubscriber&) = delete;
  ZULEventSubscriber& operator=(const ZULEventSubscriber&) = delete;
  // Ends every subscription of this subscriber.
  virtual ~ZULEventSubscriber();

  // Calls method on this subscriber whenever publisher dispatches notification; data is kept
  // with the subscription. Answers 0 when subscribed, 1 for a null publisher, notification or
  // method.
  int AddCallback(ZULCallbackManager* publisher, const char* notification, Method method,
                  void* data);
};

#endif
