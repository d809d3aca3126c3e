#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <exception>
#include <utility>

namespace velmora::loop {

// Writes an exception that escaped a background task to standard error. Expected failures are
// values in this program, so whatever arrives here is a fault worth seeing, but never a reason
// to stop the loop.
void reportEscapedException(std::exception_ptr error) noexcept;

// Starts task on executor without waiting for it ("start it and don't wait"). A result is
// dropped; an exception that escapes the task is reported and the loop goes on.
template <class Executor, class T>
void spawnDetached(const Executor& executor, boost::asio::awaitable<T> task) {
  boost::asio::co_spawn(executor, std::move(task), [](std::exception_ptr error, auto&&...) {
    if (error) reportEscapedException(error);
  });
}

}  // namespace velmora::loop
