#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/loop/core_runner.hpp"
#include "core/app/app_core.hpp"

namespace velmora::shell {

// The core on a thread of its own with its io_context. The GTK side talks to it only through
// post(): messages in, and pushes and replies handed back through the callbacks it was given,
// which the host carries to the GTK thread.
class CoreHost {
 public:
  // Called on the GTK thread with a view's name and its state as JSON text.
  using PushHandler = std::function<void(std::string view, std::string stateJson)>;

  explicit CoreHost(app::AppEnvironment environment, PushHandler onPush);
  CoreHost(const CoreHost&) = delete;
  CoreHost& operator=(const CoreHost&) = delete;
  // Stops the core if stop() was not called.
  ~CoreHost();

  // Hands one page message to the core; reply runs on the GTK thread.
  void receive(std::string message, std::function<void(bridge::CommandOutcome)> reply);

  // Lets pending work end (at most `limit`), destroys the core on its thread and ends that
  // thread. Blocks the caller; call it once the GTK loop has ended.
  void stop(std::chrono::milliseconds limit);

 private:
  loop::CoreRunner m_runner;
  std::unique_ptr<app::AppCore> m_core;
  bool m_stopped = false;
};

}  // namespace velmora::shell
