#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <variant>

#include "core/device/device_status.hpp"
#include "core/device/switch_action.hpp"

namespace velmora::device {

// What a cover command asks.
enum class CoverAction { Open, Close, Stop, GoTo };

// The actions' names, in the order of the enumerators; "goTo" is never typed by a user, who
// gives a position instead.
inline constexpr std::array<std::string_view, 4> COVER_ACTION_NAMES{"open", "close", "stop",
                                                                    "goTo"};

// The names a user or the page may give: all but "goTo".
inline constexpr std::array<std::string_view, 3> COVER_BUTTON_ACTION_NAMES{"open", "close",
                                                                           "stop"};

[[nodiscard]] std::string_view coverActionText(CoverAction action) noexcept;
// The action named by "open", "close" or "stop"; none for anything else.
[[nodiscard]] std::optional<CoverAction> parseCoverAction(std::string_view text) noexcept;

// The bounds of a cover position and of a light's brightness, in percent.
inline constexpr int LEVEL_MIN = 0;
inline constexpr int LEVEL_MAX = 100;

// Switch a switch channel on, off or over.
struct SwitchCommand {
  int channel = 0;
  SwitchAction action = SwitchAction::Toggle;
  friend bool operator==(const SwitchCommand&, const SwitchCommand&) = default;
};

// Open, close or stop a cover, or move it to `position` (GoTo only, LEVEL_MIN to LEVEL_MAX).
struct CoverCommand {
  int channel = 0;
  CoverAction action = CoverAction::Stop;
  int position = 0;
  friend bool operator==(const CoverCommand&, const CoverCommand&) = default;
};

// Switch a light on, off or over, or (with `brightness`, LEVEL_MIN to LEVEL_MAX) set its
// brightness; a brightness with On or Toggle is sent along, with Off it is not.
struct LightCommand {
  int channel = 0;
  SwitchAction action = SwitchAction::On;
  std::optional<int> brightness;
  friend bool operator==(const LightCommand&, const LightCommand&) = default;
};

// One request that changes a channel.
using ChannelCommand = std::variant<SwitchCommand, CoverCommand, LightCommand>;

// The channel the command is for and its kind.
[[nodiscard]] int commandChannel(const ChannelCommand& command) noexcept;
[[nodiscard]] ChannelKind commandKind(const ChannelCommand& command) noexcept;

// True when every number the command carries is in range: a channel of 0 or more, a position or
// brightness from LEVEL_MIN to LEVEL_MAX.
[[nodiscard]] bool isValidCommand(const ChannelCommand& command) noexcept;

}  // namespace velmora::device
