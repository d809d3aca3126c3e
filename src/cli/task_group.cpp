/*
 * Counts running tasks and uses a timer that never expires as the signal that the count has
 * reached zero: the last task to end cancels the timer, which wakes wait().
 */
#include "cli/task_group.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <exception>
#include <utility>

#include "core/loop/spawn_detached.hpp"

namespace velmora::cli {

namespace asio = boost::asio;

TaskGroup::TaskGroup(asio::any_io_executor executor)
    : m_executor(executor), m_allEnded(executor, asio::steady_timer::time_point::max()) {}

void TaskGroup::spawn(asio::awaitable<void> task) {
  ++m_running;
  asio::co_spawn(m_executor, std::move(task), [this](std::exception_ptr error) {
    if (error) loop::reportEscapedException(error);
    taskEnded();
  });
}

void TaskGroup::taskEnded() {
  if (--m_running == 0) m_allEnded.cancel();
}

asio::awaitable<void> TaskGroup::wait() {
  // The count decides, not the timer's result: if a new task was started before the waiter
  // resumed, it waits again.
  while (m_running > 0) {
    // as_tuple delivers the cancellation as a value; with use_awaitable alone it would be thrown.
    auto [error] = co_await m_allEnded.async_wait(asio::as_tuple(asio::use_awaitable));
    (void)error;
  }
}

}  // namespace velmora::cli
