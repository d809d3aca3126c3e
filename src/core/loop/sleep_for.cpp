/*
 * Suspends the calling coroutine on a steady_timer that uses its own executor and lives in the
 * coroutine frame until the wait ends.
 */
#include "core/loop/sleep_for.hpp"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace velmora::loop {

boost::asio::awaitable<void> sleepFor(std::chrono::steady_clock::duration duration) {
  boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, duration);
  co_await timer.async_wait(boost::asio::use_awaitable);
}

}  // namespace velmora::loop
