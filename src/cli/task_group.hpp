#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/steady_timer.hpp>
#include <cstddef>

namespace velmora::cli {

// Tasks started without waiting for each, and one wait for all of them: a scan starts the status
// read of each device the moment it is found and reports once every read has ended. Lives on the
// loop it was made for, and must outlive its tasks (wait() before it goes).
class TaskGroup {
 public:
  explicit TaskGroup(boost::asio::any_io_executor executor);
  TaskGroup(const TaskGroup&) = delete;
  TaskGroup& operator=(const TaskGroup&) = delete;

  // Starts the task at once. An exception that escapes it is reported on standard error.
  void spawn(boost::asio::awaitable<void> task);

  // Completes when no task of the group runs any more, at once when none does.
  [[nodiscard]] boost::asio::awaitable<void> wait();

 private:
  void taskEnded();

  boost::asio::any_io_executor m_executor;
  std::size_t m_running = 0;
  // Never expires on its own; cancelling it wakes whoever waits.
  boost::asio::steady_timer m_allEnded;
};

}  // namespace velmora::cli
