#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/app/app_core.hpp"
#include "core/loop/core_runner.hpp"
#include "shell/latest_pushes.hpp"

namespace velmora::shell {

// The core on a thread of its own with its io_context. The GTK side talks to it only through
// post(): messages in, and pushes and replies handed back through the callbacks it was given,
// which the host carries to the GTK thread.
class CoreHost {
 public:
  // Called on the GTK thread with a view's latest push; older ones that the GTK thread had not
  // taken yet are dropped.
  using PushHandler = std::function<void(ViewPush push)>;

  explicit CoreHost(app::AppEnvironment environment, PushHandler onPush);
  CoreHost(const CoreHost&) = delete;
  CoreHost& operator=(const CoreHost&) = delete;
  // Stops the core if stop() was not called.
  ~CoreHost();

  // Hands one page message to the core; reply runs on the GTK thread.
  void receive(std::string message, std::function<void(bridge::CommandOutcome)> reply);

  // Calls done on the GTK thread with every view's state once the core's start-up reads are in
  // (see AppCore::whenStarted).
  void whenStarted(std::function<void(std::string statesJson)> done);

  // Lets pending work end (at most `limit`), destroys the core on its thread and ends that
  // thread. Blocks the caller; call it once the GTK loop has ended.
  void stop(std::chrono::milliseconds limit);

 private:
  loop::CoreRunner m_runner;
  std::unique_ptr<app::AppCore> m_core;
  bool m_stopped = false;
};

}  // namespace velmora::shell
