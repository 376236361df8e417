/*
 * Checks which subscribers a dispatch reaches, in what order and how many it counts, above all
 * when subscribers or the publisher are destroyed around or during it. Listeners write their
 * labels into the fixture's journal, and a test compares that journal and the count from
 * DispatchCallbacks with what it expects. The action of a Listener lets a test change
 * subscriptions in the middle of a dispatch, and SlowListener holds a method open while another
 * thread deletes its object.
 */
#include "ZULEventSubscriber.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "ZULCallbackManager.h"

namespace {
const char kEvent[] = "SomethingChanged";

// Notes each call in a shared journal under its own label, then runs an optional action.
class Listener : public ZULEventSubscriber {
 public:
  Listener(std::vector<std::string>& journal, std::string label)
      : _journal(journal), _label(std::move(label)) {}

  virtual void OnEvent() {
    // Noted before the action runs, so the journal keeps the order of the calls whatever the
    // action sets off.
    _journal.push_back(_label);
    if (action) action();
  }
  int Subscribe(ZULCallbackManager* publisher, const char* notification = kEvent) {
    return AddCallback(publisher, notification, &Listener::OnEvent, nullptr);
  }

  std::function<void()> action;

 protected:
  // Not owned: the journal must outlive the listeners that write to it. The fixture's journal
  // outlives the locals of a test body.
  std::vector<std::string>& _journal;
  std::string _label;
};

class OverridingListener : public Listener {
 public:
  using Listener::Listener;
  void OnEvent() override { _journal.push_back(_label + " (override)"); }
};

class SelfDeletingListener : public Listener {
 public:
  using Listener::Listener;
  void OnEvent() override {
    _journal.push_back(_label);
    // Nothing of the object may be touched after this. The destructor does not wait for this very
    // call, because it runs on the same thread; such a wait would never end.
    delete this;
  }
};

class ZULEventSubscriberTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;
  ZULCallbackManager manager;
};

TEST_F(ZULEventSubscriberTest, CallsSubscribersInSubscriptionOrderAndRecordsTheDispatch) {
  Listener a(journal, "a"), b(journal, "b"), other(journal, "other");
  b.Subscribe(&manager);
  a.Subscribe(&manager);
  other.Subscribe(&manager, "OtherEvent");
  int data = 0;

  EXPECT_EQ(manager.DispatchCallbacks(kEvent, nullptr, &data), 2);

  // a was built first but b subscribed first, so the order is that of subscribing; "other" listens
  // to a different name and is not counted.
  EXPECT_EQ(journal, (std::vector<std::string>{"b", "a"}));
  ASSERT_EQ(manager.GetDispatched().size(), 1u);
  EXPECT_EQ(manager.GetDispatched()[0].notification, kEvent);
  EXPECT_EQ(manager.GetDispatched()[0].object, nullptr);
  EXPECT_EQ(manager.GetDispatched()[0].data, &data);
}

// A subscriber whose method signals that it runs, then waits to be let go; it touches no member
// of the object once it has signalled, as the object may then be in destruction.
class SlowListener : public ZULEventSubscriber {
 public:
  struct Gate {
    std::promise<void> entered;
    std::promise<void> finish;
    // Atomic because the dispatching thread writes it and the destroying thread reads it.
    std::atomic<bool> returned{false};
  };
  explicit SlowListener(Gate& gate) : _gate(gate) {}
  void OnEvent() {
    Gate& gate = _gate;
    gate.entered.set_value();
    gate.finish.get_future().wait();
    gate.returned = true;
  }

 private:
  Gate& _gate;
};

TEST_F(ZULEventSubscriberTest, DestroyingASubscriberWaitsForItsMethodRunningOnAnotherThread) {
  SlowListener::Gate gate;
  auto* listener = new SlowListener(gate);
  listener->AddCallback(&manager, kEvent, &SlowListener::OnEvent, nullptr);
  std::thread dispatcher([&] { manager.DispatchCallbacks(kEvent, nullptr, nullptr); });
  // Only now is the method certain to be running; a delete started earlier could simply end the
  // subscription before the call.
  gate.entered.get_future().wait();
  std::thread destroyer([&] {
    delete listener;
    EXPECT_TRUE(gate.returned) << "destroyed while its method ran";
  });
  // Gives a delete that does not wait the time to finish while returned is still false. A delete
  // that waits passes whatever the length of this pause.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  gate.finish.set_value();
  destroyer.join();
  dispatcher.join();
  EXPECT_EQ(manager.DispatchCallbacks(kEvent, nullptr, nullptr), 0);
}

TEST_F(ZULEventSubscriberTest, TheLogKeepsTheLastDispatchesOnly) {
  std::vector<int> data(ZULCallbackManager::kMaxDispatched + 10);
  for (int& item : data) manager.DispatchCallbacks(kEvent, nullptr, &item);
  const auto& dispatched = manager.GetDispatched();
  ASSERT_EQ(dispatched.size(), ZULCallbackManager::kMaxDispatched);
  // Each dispatch passes the address of its own element, so the log shows which ones it kept: of
  // kMaxDispatched + 10, those of index 0 to 9 are gone and index 10 is the oldest.
  EXPECT_EQ(dispatched.front().data, &data[10]);
  EXPECT_EQ(dispatched.back().data, &data.back());
}

TEST_F(ZULEventSubscriberTest, DispatchWithoutSubscriberIsRecordedToo) {
  EXPECT_EQ(manager.DispatchCallbacks(kEvent, nullptr, nullptr), 0);
  EXPECT_EQ(manager.GetDispatched().size(), 1u);
  manager.ClearDispatched();
  EXPECT_TRUE(manager.GetDispatched().empty());
}

TEST_F(ZULEventSubscriberTest, MethodIsCalledThroughVirtualDispatch) {
  OverridingListener listener(journal, "x");
  listener.Subscribe(&manager);
  manager.DispatchCallbacks(kEvent, nullptr, nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"x (override)"}));
}

TEST_F(ZULEventSubscriberTest, RefusesNullArguments) {
  Listener listener(journal, "a");
  EXPECT_EQ(listener.Subscribe(nullptr), 1);
  EXPECT_EQ(listener.Subscribe(&manager, nullptr), 1);
  // The cast gives the template a class to deduce, which a bare nullptr would not. AddCallback
  // itself refuses this one; the two above are refused in _AddCallback.
  EXPECT_EQ(listener.AddCallback(&manager, kEvent, static_cast<ZULEventSubscriber::Method>(nullptr),
                                 nullptr),
            1);
  EXPECT_EQ(manager.DispatchCallbacks(kEvent, nullptr, nullptr), 0);
}

TEST_F(ZULEventSubscriberTest, DestroyedSubscriberIsNeverCalled) {
  Listener kept(journal, "kept");
  auto gone = std::make_unique<Listener>(journal, "gone");
  gone->Subscribe(&manager);
  kept.Subscribe(&manager);
  gone.reset();

  EXPECT_EQ(manager.DispatchCallbacks(kEvent, nullptr, nullptr), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"kept"}));
}

TEST_F(ZULEventSubscriberTest, DestroyedManagerEndsItsSubscriptions) {
  Listener listener(journal, "a");
  // A new manager built in the storage of a destroyed one must not inherit its subscribers.
  alignas(ZULCallbackManager) unsigned char storage[sizeof(ZULCallbackManager)];
  // Both managers get the same address, and subscriptions are matched by the publisher's address,
  // so one left from first would fire for second.
  auto* first = new (storage) ZULCallbackManager;
  listener.Subscribe(first);
  first->~ZULCallbackManager();

  auto* second = new (storage) ZULCallbackManager;
  EXPECT_EQ(second->DispatchCallbacks(kEvent, nullptr, nullptr), 0);
  EXPECT_TRUE(journal.empty());
  second->~ZULCallbackManager();
}

TEST_F(ZULEventSubscriberTest, SubscriberDestroyedDuringTheDispatchIsSkipped) {
  Listener first(journal, "first");
  auto second = std::make_unique<Listener>(journal, "second");
  Listener third(journal, "third");
  first.Subscribe(&manager);
  second->Subscribe(&manager);
  third.Subscribe(&manager);
  // second is subscribed when the dispatch starts, but its subscription is gone when its turn
  // comes, so it is not counted: 2 calls from 3 subscriptions.
  first.action = [&second] { second.reset(); };

  EXPECT_EQ(manager.DispatchCallbacks(kEvent, nullptr, nullptr), 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "third"}));
}

TEST_F(ZULEventSubscriberTest, SubscriberThatDestroysItselfDuringTheDispatch) {
  (new SelfDeletingListener(journal, "self"))->Subscribe(&manager);
  Listener after(journal, "after");
  after.Subscribe(&manager);

  EXPECT_EQ(manager.DispatchCallbacks(kEvent, nullptr, nullptr), 2);
  // The first dispatch counts self and after; self has deleted itself by now, which leaves 1.
  EXPECT_EQ(manager.DispatchCallbacks(kEvent, nullptr, nullptr), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"self", "after", "after"}));
}

TEST_F(ZULEventSubscriberTest, SubscriptionMadeDuringTheDispatchWaitsForTheNextOne) {
  Listener first(journal, "first");
  Listener late(journal, "late");
  first.Subscribe(&manager);
  first.action = [&] {
    late.Subscribe(&manager);
    // Without this, the next dispatch would subscribe late a second time.
    first.action = nullptr;
  };

  EXPECT_EQ(manager.DispatchCallbacks(kEvent, nullptr, nullptr), 1);
  EXPECT_EQ(manager.DispatchCallbacks(kEvent, nullptr, nullptr), 2);
  EXPECT_EQ(journal, (std::vector<std::string>{"first", "first", "late"}));
}

TEST_F(ZULEventSubscriberTest, ManagerDestroyedDuringItsOwnDispatch) {
  auto* publisher = new ZULCallbackManager;
  Listener first(journal, "first"), second(journal, "second");
  first.Subscribe(publisher);
  second.Subscribe(publisher);
  first.action = [publisher] { delete publisher; };

  // Deleting the publisher ends its subscriptions, so second is not called and the count stays at
  // 1. The pointer dangles once this call returns.
  EXPECT_EQ(publisher->DispatchCallbacks(kEvent, nullptr, nullptr), 1);
  EXPECT_EQ(journal, (std::vector<std::string>{"first"}));
}
}  // namespace
