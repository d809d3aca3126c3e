#pragma once

#include <boost/asio/awaitable.hpp>
#include <chrono>

namespace velmora::loop {

// Waits without blocking the loop. Throws boost::system::system_error when the waiting
// coroutine is cancelled.
[[nodiscard]] boost::asio::awaitable<void> sleepFor(std::chrono::steady_clock::duration duration);

}  // namespace velmora::loop
