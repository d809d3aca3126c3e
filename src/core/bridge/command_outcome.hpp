#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace velmora::bridge {

// A command's JSON answer; the page's promise resolves with it.
struct CommandAnswer {
  nlohmann::json value;
};

// A command refused with one plain text; the page's promise rejects with it.
struct CommandRefusal {
  std::string text;
};

using CommandOutcome = std::variant<CommandAnswer, CommandRefusal>;

// Receives the outcome of one command. Called exactly once, on the core loop.
using CommandReply = std::function<void(CommandOutcome)>;

}  // namespace velmora::bridge
