#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace velmora::bench {

// Starts `command` (searched on PATH) with this process's environment; throws when it cannot.
[[nodiscard]] pid_t startProgram(const std::vector<std::string>& command);

// Ends the program started as `pid` and then every helper of it listed in `helpers` that is
// still alive: each is asked to stop, and killed when it has not ended in time. Only these
// processes are touched.
void endProgram(pid_t pid, const std::vector<pid_t>& helpers);

}  // namespace velmora::bench
