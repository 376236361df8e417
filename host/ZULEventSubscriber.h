// ZULEventSubscriber: the subscription side of the host's notifications. A subscriber asks a
// publisher (a ZULCallbackManager) to call one of its methods whenever a named notification is
// dispatched. Its callbacks end when it is destroyed: a notification dispatched afterwards never
// reaches it; likewise a publisher's destruction ends the subscriptions made with it.
// Subscriptions and dispatch are guarded by one process-wide lock, which is not held while a
// method runs, so a method may subscribe, dispatch, or destroy a subscriber or the publisher.
#ifndef ZUL_EVENT_SUBSCRIBER_H
#define ZUL_EVENT_SUBSCRIBER_H

#include <mutex>
#include <vector>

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

  // Calls method on this subscriber whenever publisher dispatches notification. Methods take no
  // argument, so data is not passed on. Answers 0 when subscribed, 1 for a null publisher,
  // notification or method.
  int AddCallback(ZULCallbackManager* publisher, const char* notification, Method method,
                  void* data);

 private:
  friend class ZULCallbackManager;
  using SubscriptionId = unsigned long long;

  // The process-wide lock of all subscriptions.
  static std::mutex& _Lock();
  // The subscriptions of notification on publisher, in subscription order. REQUIRES: _Lock held.
  static std::vector<SubscriptionId> _Subscriptions(const ZULCallbackManager* publisher,
                                                    const char* notification);
  // Calls the subscription's method, without the lock, when it is still live; true if called.
  static bool _CallIfLive(SubscriptionId id);
  // Ends every subscription made with publisher.
  static void _EndPublisher(const ZULCallbackManager* publisher);
};

#endif
