#include "core/loop/core_runner.hpp"

#include "core/loop/spawn_detached.hpp"

namespace velmora::loop {

CoreRunner::CoreRunner() = default;

CoreRunner::~CoreRunner() {
  stop();
  join();
}

void CoreRunner::start() {
  if (m_thread.joinable()) return;
  m_workGuard.emplace(m_context.get_executor());
  m_thread = std::thread([this] { run(); });
}

void CoreRunner::stop() { m_context.stop(); }

void CoreRunner::join() {
  if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
}

void CoreRunner::run() {
  // A handler that throws ends run(); the fault is reported and the loop resumes, because one
  // failed handler must not leave the program without its core.
  for (;;) {
    try {
      m_context.run();
      return;
    } catch (...) {
      reportEscapedException(std::current_exception());
    }
  }
}

}  // namespace velmora::loop
