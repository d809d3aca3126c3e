#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

#include "cli/cli_environment.hpp"
#include "cli/exit_status.hpp"

namespace velmora::cli {

// One run of velmora-cli: reads the arguments (those after the program name), runs the command
// on a loop of its own until everything it started has ended, and writes the outcome to `out`
// (text, or one JSON document with --json) and messages to `err`. `in` is read only for
// --password-stdin. Returns the exit status.
[[nodiscard]] ExitStatus runCli(std::span<const std::string_view> arguments,
                                const CliEnvironment& environment, std::istream& in,
                                std::ostream& out, std::ostream& err);

}  // namespace velmora::cli
