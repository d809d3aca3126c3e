#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::cli {

// What velmora-cli was asked to do. Help and version are commands of their own, so that a run
// always does exactly one thing.
enum class Command : std::uint8_t {
  networks,
  scan,
  status,
  switchChannel,
  cover,
  light,
  projects,
  help,
  version
};

// The word that names the command on the command line ("switch" for switchChannel).
[[nodiscard]] std::string_view commandName(Command command) noexcept;

// The command named by exactly that word; help and version have no word of their own (they are
// the options --help and --version), so they are never returned.
[[nodiscard]] std::optional<Command> commandNamed(std::string_view word) noexcept;

// A set of commands, for the table of which option applies where.
class CommandSet {
 public:
  constexpr CommandSet() = default;
  constexpr CommandSet(std::initializer_list<Command> commands) {
    for (const Command command : commands) m_bits |= bit(command);
  }
  [[nodiscard]] static constexpr CommandSet all() {
    CommandSet set;
    set.m_bits = 0xFFFF;
    return set;
  }
  [[nodiscard]] constexpr bool contains(Command command) const {
    return (m_bits & bit(command)) != 0;
  }

 private:
  static constexpr std::uint16_t bit(Command command) {
    return static_cast<std::uint16_t>(1U << static_cast<unsigned>(command));
  }
  std::uint16_t m_bits = 0;
};

}  // namespace velmora::cli
