#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace velmora::bench {

// One process and its proportional set size: its private memory plus its share of every page
// it shares with others, so that the sizes of several processes add up without counting a
// shared library twice.
struct ProcessMemory {
  pid_t pid = 0;
  std::string name;
  long pssKb = 0;
};

// `root` and every process descended from it that is still alive (the web engine's helper
// processes are children of the program, or of a sandbox launcher it started).
[[nodiscard]] std::vector<pid_t> processTree(pid_t root);

// The PSS of each process that can still be read.
[[nodiscard]] std::vector<ProcessMemory> memoryOf(const std::vector<pid_t>& pids);

}  // namespace velmora::bench
