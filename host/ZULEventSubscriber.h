// ZULEventSubscriber: the subscription side of the host's notifications. A subscriber asks a
// publisher (a ZULCallbackManager) to call one of its methods whenever a named notification is
// dispatched. Its callbacks end when it is destroyed: a notification dispatched afterwards never
// reaches it; likewise a publisher's destruction ends the subscriptions made with it.
// Subscriptions and dispatch are guarded by one process-wide lock, which is not held while a
// method runs, so a method may subscribe, dispatch, or destroy a subscriber or the publisher.
// A subscriber being destroyed waits for its methods running on other threads (not for one on
// its own thread, so a method may destroy its own subscriber); the wait comes with this base's
// destructor, after those of the derived classes. A reference-counted subscriber
// (ZULBaseUnknown) is held by a reference while its method runs, so a Release on another thread
// meanwhile destroys it only once the method has returned; one whose last reference is already
// gone is not called.
#ifndef ZUL_EVENT_SUBSCRIBER_H
#define ZUL_EVENT_SUBSCRIBER_H

#include <functional>
#include <mutex>
#include <type_traits>
#include <vector>

#include "ZULBaseUnknown.h"
#include "ZULHostExport.h"

class ZULCallbackManager;

class ZUL_HOST_API ZULEventSubscriber {
 public:
  // A method of this class, for callers that cast a derived class's method to it; AddCallback
  // also takes a derived class's method as it is.
  using Method = void (ZULEventSubscriber::*)();

  ZULEventSubscriber() = default;
  ZULEventSubscriber(const ZULEventSubscriber&) = delete;
  ZULEventSubscriber& operator=(const ZULEventSubscriber&) = delete;
  // Ends every subscription of this subscriber.
  virtual ~ZULEventSubscriber();

  // Calls method (through virtual dispatch when it is virtual) on this subscriber, which must be a
  // Subscriber, whenever publisher dispatches notification. Methods take no argument, so data is
  // not passed on. Answers 0 when subscribed, 1 for a null publisher, notification or method.
  template <typename Subscriber>
  int AddCallback(ZULCallbackManager* publisher, const char* notification,
                  void (Subscriber::*method)(), void* /*data*/) {
    static_assert(std::is_base_of<ZULEventSubscriber, Subscriber>::value,
                  "the method must belong to a subscriber class");
    if (!method) return 1;
    Subscriber* self = static_cast<Subscriber*>(this);
    ZULBaseUnknown* object = nullptr;
    if constexpr (std::is_base_of<ZULBaseUnknown, Subscriber>::value) object = self;
    return _AddCallback(publisher, notification, object, [self, method] { (self->*method)(); });
  }

 private:
  friend class ZULCallbackManager;
  using SubscriptionId = unsigned long long;

  // Subscribes call to notification on publisher, holding object (null: not reference-counted)
  // while call runs; 1 for a null publisher or notification.
  int _AddCallback(ZULCallbackManager* publisher, const char* notification, ZULBaseUnknown* object,
                   std::function<void()> call);
  // The process-wide lock of all subscriptions.
  static std::mutex& _Lock();
  // The subscriptions of notification on publisher, in subscription order. REQUIRES: _Lock held.
  static std::vector<SubscriptionId> _Subscriptions(const ZULCallbackManager* publisher,
                                                    const char* notification);
  // Calls the subscription, without the lock, when it is still live; true if called.
  static bool _CallIfLive(SubscriptionId id);
  // Ends every subscription made with publisher.
  static void _EndPublisher(const ZULCallbackManager* publisher);
};

#endif
