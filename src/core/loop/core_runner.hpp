#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <optional>
#include <thread>

namespace velmora::loop {

// Runs the core's one io_context on a thread of its own. Every service lives on this context and
// is touched only from that thread; other threads reach it with boost::asio::post.
class CoreRunner {
 public:
  CoreRunner();
  CoreRunner(const CoreRunner&) = delete;
  CoreRunner& operator=(const CoreRunner&) = delete;
  // Stops the loop and waits for its thread.
  ~CoreRunner();

  [[nodiscard]] boost::asio::io_context& context() noexcept { return m_context; }
  [[nodiscard]] boost::asio::io_context::executor_type executor() noexcept {
    return m_context.get_executor();
  }

  // Starts the loop thread; it keeps running while idle until stop(). Later calls do nothing.
  void start();
  // Asks the loop to return as soon as the handler that runs now has finished; work still
  // queued is dropped. Safe to call from any thread.
  void stop();
  // Waits for the loop thread to end; call it from another thread than the loop's.
  void join();

 private:
  void run();

  boost::asio::io_context m_context{1};
  std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>>
      m_workGuard;
  std::thread m_thread;
};

}  // namespace velmora::loop
