#pragma once

namespace velmora::cli {

// What velmora-cli tells the calling script, as its exit status.
enum class ExitStatus : int {
  success = 0,
  failure = 1,  // a device or the network failed; the catalogue text is on standard error
  usage = 2,    // the command line cannot run
};

}  // namespace velmora::cli
