#include "process_memory.hpp"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace velmora::bench {
namespace {

// The parent of a process, from /proc/PID/stat; 0 when it cannot be read. The command name in
// that file is in parentheses and may hold spaces, so the fields are read after its last ')'.
pid_t parentOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return 0;
  const auto close = line.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(line.substr(close + 1));
  char state = 0;
  pid_t parent = 0;
  fields >> state >> parent;
  return parent;
}

std::string nameOf(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  return name;
}

// The "Pss:" line of /proc/PID/smaps_rollup, in kB; -1 when the process is gone or unreadable.
long pssKbOf(pid_t pid) {
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  while (std::getline(rollup, line)) {
    if (line.rfind("Pss:", 0) == 0) return std::stol(line.substr(4));
  }
  return -1;
}

}  // namespace

std::vector<pid_t> processTree(pid_t root) {
  std::multimap<pid_t, pid_t> children;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const auto name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const auto pid = static_cast<pid_t>(std::stol(name));
    children.emplace(parentOf(pid), pid);
  }
  std::vector<pid_t> tree{root};
  for (std::size_t i = 0; i < tree.size(); ++i) {
    const auto [first, last] = children.equal_range(tree[i]);
    for (auto it = first; it != last; ++it) tree.push_back(it->second);
  }
  return tree;
}

std::vector<ProcessMemory> memoryOf(const std::vector<pid_t>& pids) {
  std::vector<ProcessMemory> result;
  for (const pid_t pid : pids) {
    const long pss = pssKbOf(pid);
    if (pss >= 0) result.push_back({pid, nameOf(pid), pss});
  }
  return result;
}

}  // namespace velmora::bench
