#include "ZULEventSubscriber.h"

#include <algorithm>
#include <condition_variable>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

namespace {
struct Subscription {
  const ZULCallbackManager* publisher;
  std::string notification;
  const ZULEventSubscriber* subscriber;
  ZULBaseUnknown* object;
  std::function<void()> call;
};

// A method running, of subscriber on thread.
struct Running {
  const ZULEventSubscriber* subscriber;
  std::thread::id thread;
};

// All subscriptions of the process, guarded by lock. Ordered by id, which grows with every
// subscription, so the map order is the subscription order.
// The methods running are listed, so that a subscriber's destruction waits for them (idle).
struct Registry {
  std::mutex lock;
  std::condition_variable idle;
  unsigned long long nextId = 1;
  std::map<unsigned long long, Subscription> subscriptions;
  std::vector<Running> running;
};

// Never destroyed, so subscribers and publishers that outlive the process-wide objects of this
// library still end their subscriptions safely.
Registry& TheRegistry() {
  static auto* registry = new Registry;
  return *registry;
}

// Erases the subscriptions that matches selects. REQUIRES: the registry's lock held.
template <typename Predicate>
void EraseIf(Predicate matches) {
  auto& subscriptions = TheRegistry().subscriptions;
  for (auto it = subscriptions.begin(); it != subscriptions.end();) {
    it = matches(it->second) ? subscriptions.erase(it) : std::next(it);
  }
}
// True while a method of subscriber runs on another thread. REQUIRES: the registry's lock held.
bool RunsElsewhere(const ZULEventSubscriber* subscriber) {
  const std::thread::id self = std::this_thread::get_id();
  const auto& running = TheRegistry().running;
  return std::any_of(running.begin(), running.end(), [&](const Running& r) {
    return r.subscriber == subscriber && r.thread != self;
  });
}

// Lists a running method for the time of its call, then takes it off and wakes the waiters.
// Made with the registry's lock held.
class RunningCall {
 public:
  explicit RunningCall(const ZULEventSubscriber* subscriber) : _subscriber(subscriber) {
    TheRegistry().running.push_back(Running{subscriber, std::this_thread::get_id()});
  }
  RunningCall(const RunningCall&) = delete;
  RunningCall& operator=(const RunningCall&) = delete;
  ~RunningCall() {
    Registry& registry = TheRegistry();
    {
      std::lock_guard<std::mutex> guard(registry.lock);
      const std::thread::id self = std::this_thread::get_id();
      auto& running = registry.running;
      running.erase(std::find_if(running.begin(), running.end(), [&](const Running& r) {
        return r.subscriber == _subscriber && r.thread == self;
      }));
    }
    registry.idle.notify_all();
  }

 private:
  const ZULEventSubscriber* _subscriber;
};

// Holds a reference on a reference-counted subscriber while its method runs.
struct Hold {
  ZULBaseUnknown* object;
  Hold(const Hold&) = delete;
  Hold& operator=(const Hold&) = delete;
  ~Hold() {
    if (object) object->Release();
  }
};
}  // namespace

ZULEventSubscriber::~ZULEventSubscriber() {
  Registry& registry = TheRegistry();
  std::unique_lock<std::mutex> guard(registry.lock);
  EraseIf([this](const Subscription& s) { return s.subscriber == this; });
  registry.idle.wait(guard, [this] { return !RunsElsewhere(this); });
}

int ZULEventSubscriber::_AddCallback(ZULCallbackManager* publisher, const char* notification,
                                     ZULBaseUnknown* object, std::function<void()> call) {
  if (!publisher || !notification) return 1;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.subscriptions.emplace(
      registry.nextId++, Subscription{publisher, notification, this, object, std::move(call)});
  return 0;
}

std::mutex& ZULEventSubscriber::_Lock() { return TheRegistry().lock; }

std::vector<ZULEventSubscriber::SubscriptionId> ZULEventSubscriber::_Subscriptions(
    const ZULCallbackManager* publisher, const char* notification) {
  std::vector<SubscriptionId> ids;
  for (const auto& [id, s] : TheRegistry().subscriptions) {
    if (s.publisher == publisher && s.notification == notification) ids.push_back(id);
  }
  return ids;
}

bool ZULEventSubscriber::_CallIfLive(SubscriptionId id) {
  std::function<void()> call;
  ZULBaseUnknown* object = nullptr;
  std::unique_ptr<RunningCall> running;
  {
    std::lock_guard<std::mutex> guard(_Lock());
    const auto& subscriptions = TheRegistry().subscriptions;
    auto found = subscriptions.find(id);
    if (found == subscriptions.end()) return false;
    object = found->second.object;
    // One whose last reference is gone is being destroyed: it gets no more calls.
    if (object && !object->TryAddRef()) return false;
    call = found->second.call;
    running = std::make_unique<RunningCall>(found->second.subscriber);
  }
  Hold hold{object};
  call();
  running.reset();
  return true;
}

void ZULEventSubscriber::_EndPublisher(const ZULCallbackManager* publisher) {
  std::lock_guard<std::mutex> guard(_Lock());
  EraseIf([publisher](const Subscription& s) { return s.publisher == publisher; });
}
