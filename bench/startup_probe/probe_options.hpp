#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace velmora::bench {

// What one probe run does, from its command line:
//   velmora-startup-probe [--scan] [--idle SECONDS] [--shots DIR] [--limit SECONDS]
//                         -- PROGRAM [ARGS...]
struct ProbeOptions {
  // Click the primary button once the first view is painted and wait until its work is done.
  bool scan = false;
  // How long the program is left idle before its memory is read.
  std::chrono::seconds idle{10};
  // Where pictures of the window are written during start-up; none writes no pictures.
  std::optional<std::string> shotsFolder;
  // How long each phase (window, first paint, scan) may take before the run counts as failed.
  std::chrono::seconds limit{60};
  std::vector<std::string> command;
};

// The options, or none after writing the reason to standard error.
[[nodiscard]] std::optional<ProbeOptions> parseProbeOptions(int argc, char** argv);

}  // namespace velmora::bench
