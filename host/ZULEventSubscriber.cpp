#include "ZULEventSubscriber.h"

#include <iterator>
#include <map>
#include <string>
#include <utility>

namespace {
struct Subscription {
  const ZULCallbackManager* publisher;
  std::string notification;
  const ZULEventSubscriber* subscriber;
  std::function<void()> call;
};

// All subscriptions of the process, guarded by lock. Ordered by id, which grows with every
// subscription, so the map order is the subscription order.
struct Registry {
  std::mutex lock;
  unsigned long long nextId = 1;
  std::map<unsigned long long, Subscription> subscriptions;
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
}  // namespace

ZULEventSubscriber::~ZULEventSubscriber() {
  std::lock_guard<std::mutex> guard(_Lock());
  EraseIf([this](const Subscription& s) { return s.subscriber == this; });
}

int ZULEventSubscriber::_AddCallback(ZULCallbackManager* publisher, const char* notification,
                                     std::function<void()> call) {
  if (!publisher || !notification) return 1;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  registry.subscriptions.emplace(registry.nextId++,
                                 Subscription{publisher, notification, this, std::move(call)});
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
  {
    std::lock_guard<std::mutex> guard(_Lock());
    const auto& subscriptions = TheRegistry().subscriptions;
    auto found = subscriptions.find(id);
    if (found == subscriptions.end()) return false;
    call = found->second.call;
  }
  call();
  return true;
}

void ZULEventSubscriber::_EndPublisher(const ZULCallbackManager* publisher) {
  std::lock_guard<std::mutex> guard(_Lock());
  EraseIf([publisher](const Subscription& s) { return s.publisher == publisher; });
}
