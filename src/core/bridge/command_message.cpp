/*
 * Turns the page's text into a command name and arguments, testing size before parsing and shape
 * after it, so oversized text never reaches the parser.
 */
#include "core/bridge/command_message.hpp"

#include "core/text/json_bounded.hpp"

namespace velmora::bridge {

std::variant<CommandMessage, CommandRefusal> parseCommandMessage(std::string_view text) {
  if (text.size() > MAX_COMMAND_MESSAGE_BYTES) {
    return CommandRefusal{"message too large"};
  }
  auto parsed = text::parseJsonBounded(text, MAX_COMMAND_MESSAGE_DEPTH);
  if (!parsed || !parsed->is_object()) {
    return CommandRefusal{"malformed message"};
  }
  const auto command = parsed->find("command");
  if (command == parsed->end() || !command->is_string()) {
    return CommandRefusal{"malformed message"};
  }
  auto name = command->get<std::string>();
  // A name of 64 bytes passes; one of 65 gets the same text as a name the table lacks.
  if (name.empty() || name.size() > MAX_COMMAND_NAME_BYTES) {
    return CommandRefusal{"unknown command"};
  }
  for (const auto& [key, value] : parsed->items()) {
    if (key != "command" && key != "args") {
      return CommandRefusal{"malformed message"};
    }
  }
  nlohmann::json args = nlohmann::json::object();
  if (const auto found = parsed->find("args"); found != parsed->end()) {
    // Any JSON type is taken here, even null; checkArguments refuses what is not an object.
    args = std::move(*found);
  }
  return CommandMessage{std::move(name), std::move(args)};
}

}  // namespace velmora::bridge
