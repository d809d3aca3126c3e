#include "child_process.hpp"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace velmora::bench {
namespace {

constexpr auto STOP_LIMIT = std::chrono::seconds(10);

bool alive(pid_t pid) { return kill(pid, 0) == 0; }

// Waits until `gone` holds or the limit passes; true when it holds.
template <class Condition>
bool waitFor(Condition gone, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!gone()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace

pid_t startProgram(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const auto& arg : command) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

void endProgram(pid_t pid, const std::vector<pid_t>& helpers) {
  kill(pid, SIGTERM);
  int status = 0;
  const bool ended = waitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, STOP_LIMIT);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  // The engine's helpers end by themselves once their parent is gone; a stuck one is stopped.
  for (const pid_t helper : helpers) {
    if (helper == pid) continue;
    if (!waitFor([helper] { return !alive(helper); }, STOP_LIMIT)) kill(helper, SIGKILL);
  }
}

}  // namespace velmora::bench
