/*
 * Lets coroutines wait for a value that can be set once, stepping the io_context by hand to fix
 * what has run at each point. Waiters may arrive before or after the value, or lose it altogether
 * when its owner goes away.
 */
#include "core/loop/one_shot_value.hpp"

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <memory>
#include <string>
#include <vector>

namespace velmora::loop {
namespace {

namespace asio = boost::asio;

// Both parameters are references that the coroutine keeps across its suspension, so the vector
// must outlive it.
asio::awaitable<void> collect(const OneShotValue<std::string>& value,
                              std::vector<std::string>& into) {
  into.push_back(co_await value.wait());
}

// Records "aborted" when the wait ends without a value.
asio::awaitable<void> collectOrAbort(const OneShotValue<std::string>& value,
                                     std::vector<std::string>& into) {
  try {
    into.push_back(co_await value.wait());
  } catch (const boost::system::system_error& error) {
    EXPECT_EQ(error.code(), asio::error::operation_aborted);
    into.push_back("aborted");
  }
}

TEST(OneShotValue, EveryWaiterGetsTheFirstValueWhetherItCameEarlyOrLate) {
  asio::io_context context;
  OneShotValue<std::string> opened(context.get_executor());
  std::vector<std::string> seen;

  asio::co_spawn(context, collect(opened, seen), asio::detached);
  asio::co_spawn(context, collect(opened, seen), asio::detached);
  // Both now wait; run() would wait with them, so only the ready handlers are run.
  context.poll();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(opened.peek(), nullptr);

  EXPECT_TRUE(opened.set("store"));
  // A refused second set returns false and leaves "store" in place for the waiter spawned next.
  EXPECT_FALSE(opened.set("second"));
  asio::co_spawn(context, collect(opened, seen), asio::detached);
  // A context that ran out of work is marked stopped and would run nothing more until restarted.
  context.restart();
  context.poll();

  EXPECT_EQ(seen, (std::vector<std::string>{"store", "store", "store"}));
  ASSERT_TRUE(opened.isSet());
  EXPECT_EQ(*opened.peek(), "store");
}

TEST(OneShotValue, WaitersFailInsteadOfHangingWhenItIsDestroyedUnset) {
  asio::io_context context;
  auto value = std::make_unique<OneShotValue<std::string>>(context.get_executor());
  std::vector<std::string> seen;
  asio::co_spawn(context, collectOrAbort(*value, seen), asio::detached);
  // Posted after the spawn, so the coroutine is already suspended in its wait when the value is
  // destroyed.
  asio::post(context, [&] { value.reset(); });
  // run() returns only when no work is left, so a waiter that was never woken would hang the test
  // here.
  context.run();
  EXPECT_EQ(seen, std::vector<std::string>{"aborted"});
}

}  // namespace
}  // namespace velmora::loop
