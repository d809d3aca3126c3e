/*
 * Drives an observable value through set() and records what its subscribers hear, mostly when they
 * change things in the middle of a notification round. A subscription object owns its
 * registration: it must be kept for the callback to go on being called, and its end removes the
 * callback.
 */
#include "core/loop/observable.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velmora::loop {
namespace {

TEST(Observable, PublishesEachNewValueToSubscribersInOrder) {
  Observable<int> value(1);
  std::vector<std::string> seen;
  auto first = value.subscribe([&](const auto& v) { seen.push_back("a" + std::to_string(*v)); });
  auto second = value.subscribe([&](const auto& v) {
    // The new value is already in place when subscribers hear of it.
    EXPECT_EQ(value.get(), v);
    seen.push_back("b" + std::to_string(*v));
  });

  EXPECT_EQ(*value.get(), 1);
  value.set(2);
  // set() also takes a ready shared pointer, and subscribers are told just as with a plain value.
  value.set(std::make_shared<const int>(3));

  EXPECT_EQ(*value.get(), 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"a2", "b2", "a3", "b3"}));
}

TEST(Observable, SubscriptionEndsWithItsScopeAndOnReset) {
  Observable<int> value(0);
  int calls = 0;
  {
    auto subscription = value.subscribe([&](const auto&) { ++calls; });
    value.set(1);
    // Moving hands over the one registration: the callback still hears 2, and the count stays at 1
    // rather than 0 or 2.
    auto moved = std::move(subscription);
    value.set(2);
    EXPECT_EQ(value.subscriberCount(), 1u);
  }
  value.set(3);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(value.subscriberCount(), 0u);

  auto again = value.subscribe([&](const auto&) { ++calls; });
  again.reset();
  // A second reset of an already ended subscription must do nothing.
  again.reset();
  value.set(4);
  EXPECT_EQ(calls, 2);
}

TEST(Observable, UnsubscribingDuringNotificationStopsLaterCallsAtOnce) {
  Observable<int> value(0);
  std::vector<std::string> seen;
  // Declared before subscribing because the first callback refers to both itself and the second
  // one.
  Subscription first;
  Subscription second;
  Subscription third;
  first = value.subscribe([&](const auto&) {
    seen.push_back("first");
    first.reset();   // itself
    second.reset();  // a listener not yet called in this round
  });
  second = value.subscribe([&](const auto&) { seen.push_back("second"); });
  third = value.subscribe([&](const auto&) { seen.push_back("third"); });

  // This round calls first, skips second, which was just removed, and still reaches third. The
  // next round has third alone, hence first, third, third.
  value.set(1);
  value.set(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "third", "third"}));
}

TEST(Observable, SubscriberAddedDuringNotificationWaitsForTheNextValue) {
  Observable<int> value(0);
  std::vector<int> late;
  std::optional<Subscription> lateSubscription;
  auto adder = value.subscribe([&](const auto&) {
    // Without this check each round would replace the late subscription with a new one, which
    // would again miss the current value.
    if (!lateSubscription) {
      lateSubscription = value.subscribe([&](const auto& v) { late.push_back(*v); });
    }
  });
  value.set(1);
  value.set(2);
  EXPECT_EQ(late, std::vector<int>{2});
}

TEST(Observable, NoSubscriberHearsAnOlderValueAfterANewerOne) {
  Observable<int> value(0);
  std::vector<int> heardByLast;
  auto setter = value.subscribe([&](const auto& v) {
    // Setting 2 inside the round for 1 makes that round outdated, so the last subscriber hears 2
    // and is never told of 1.
    if (*v == 1) value.set(2);
  });
  auto last = value.subscribe([&](const auto& v) { heardByLast.push_back(*v); });

  value.set(1);
  EXPECT_EQ(*value.get(), 2);
  EXPECT_EQ(heardByLast, std::vector<int>{2});
}

TEST(Observable, MayBeDestroyedByOneOfItsSubscribers) {
  auto value = std::make_unique<Observable<std::string>>("a");
  int laterCalls = 0;
  auto destroyer = value->subscribe([&](const auto& v) {
    EXPECT_EQ(*v, "b");
    value.reset();
  });
  // Subscribed after the destroyer, so its turn comes when the observable is already gone. It is
  // still called once, so the round must not depend on the destroyed object.
  auto later = value->subscribe([&](const auto&) { ++laterCalls; });

  value->set("b");
  EXPECT_EQ(value, nullptr);
  // The round finished safely; ending the subscriptions afterwards is harmless too.
  destroyer.reset();
  later.reset();
  EXPECT_EQ(laterCalls, 1);
}

}  // namespace
}  // namespace velmora::loop
