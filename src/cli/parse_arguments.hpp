#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "cli/invocation.hpp"
#include "core/i18n/translate.hpp"

namespace velmora::cli {

struct ParsedArguments {
  // Everything that could be read, also when there is an error: its --json and --language
  // still decide how the error is shown.
  Invocation invocation;
  // Why the arguments cannot run (the first thing found wrong), or none.
  std::optional<i18n::MessageRef> usageError;
};

// Reads the arguments after the program name: options anywhere (`--name value` or
// `--name=value`), "--" ends them, the first other word names the command and the rest are its
// operands. --help (or -h) and --version win over everything else, errors included.
[[nodiscard]] ParsedArguments parseArguments(std::span<const std::string_view> arguments);

}  // namespace velmora::cli
