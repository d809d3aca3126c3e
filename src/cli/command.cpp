/*
 * Translates between commands and their command-line words, both ways through one table.
 */
#include "cli/command.hpp"

#include <array>
#include <utility>

namespace velmora::cli {
namespace {

// The size must match the rows: a spare entry would be zeroed, making commandNamed("") return
// networks.
constexpr std::array<std::pair<Command, std::string_view>, 7> COMMAND_WORDS{{
    {Command::networks, "networks"},
    {Command::scan, "scan"},
    {Command::status, "status"},
    {Command::switchChannel, "switch"},
    {Command::cover, "cover"},
    {Command::light, "light"},
    {Command::projects, "projects"},
}};

}  // namespace

std::string_view commandName(Command command) noexcept {
  for (const auto& [known, word] : COMMAND_WORDS) {
    if (known == command) return word;
  }
  // Only help and version are missing from the table, so anything but help is version.
  return command == Command::help ? "--help" : "--version";
}

std::optional<Command> commandNamed(std::string_view word) noexcept {
  for (const auto& [command, known] : COMMAND_WORDS) {
    if (known == word) return command;
  }
  return std::nullopt;
}

}  // namespace velmora::cli
