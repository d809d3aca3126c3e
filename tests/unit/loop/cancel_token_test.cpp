/*
 * Checks how cancelling reaches the callbacks registered on a token: copies share the state, a
 * callback runs at most once, and a dropped registration is not called.
 */
#include "core/loop/cancel_token.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace velmora::loop {
namespace {

TEST(CancelToken, CopiesShareOneFlagAndCallbacksRunOnce) {
  CancelToken token;
  const CancelToken copy = token;
  int calls = 0;
  auto registration = copy.onCancel([&] { ++calls; });

  EXPECT_FALSE(copy.cancelled());
  token.cancel();
  token.cancel();
  // Cancelling through the copy hits the same flag, so this third call must not raise the count
  // either.
  copy.cancel();

  EXPECT_TRUE(copy.cancelled());
  EXPECT_EQ(calls, 1);
}

TEST(CancelToken, RegistrationAfterCancelRunsAtOnceAndRemovedOnesNever) {
  CancelToken token;
  int removedCalls = 0;
  auto removed = token.onCancel([&] { ++removedCalls; });
  removed.reset();
  token.cancel();
  EXPECT_EQ(removedCalls, 0);

  int lateCalls = 0;
  auto late = token.onCancel([&] { ++lateCalls; });
  EXPECT_EQ(lateCalls, 1);
}

TEST(CancelToken, ACallbackMayRemoveAnotherThatHasNotRunYet) {
  CancelToken token;
  std::vector<int> order;
  // Declared ahead of the first callback, which captures it by reference and empties it while
  // cancel() is still going through the list.
  std::optional<Subscription> second;
  auto first = token.onCancel([&] {
    order.push_back(1);
    second.reset();
  });
  second = token.onCancel([&] { order.push_back(2); });
  auto third = token.onCancel([&] { order.push_back(3); });

  token.cancel();
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

}  // namespace
}  // namespace velmora::loop
