#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "core/bridge/command_outcome.hpp"

namespace velmora::bridge {

// The largest message the page may send. Commands carry a few short fields, so anything
// bigger is a fault, refused before it is parsed.
inline constexpr std::size_t MAX_COMMAND_MESSAGE_BYTES = 64 * 1024;
inline constexpr std::size_t MAX_COMMAND_NAME_BYTES = 64;
// Arguments are flat records; a little nesting is allowed for the envelope and later lists.
inline constexpr std::size_t MAX_COMMAND_MESSAGE_DEPTH = 8;

// One message of the page: {"command": name, "args": {...}}.
struct CommandMessage {
  std::string name;
  nlohmann::json args;
};

// Reads a message as the page posts it. "args" may be left out and then counts as {}; any other
// form is refused with a plain text. Never throws.
[[nodiscard]] std::variant<CommandMessage, CommandRefusal> parseCommandMessage(
    std::string_view text);

}  // namespace velmora::bridge
