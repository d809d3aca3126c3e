#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace velmora::device {

// What a switch request asks of a channel.
enum class SwitchAction { On, Off, Toggle };

// The actions' names, in the order of the enumerators; the page and the devices speak these.
inline constexpr std::array<std::string_view, 3> SWITCH_ACTION_NAMES{"on", "off", "toggle"};

// "on", "off" or "toggle".
[[nodiscard]] std::string_view switchActionText(SwitchAction action) noexcept;

// The action named by exactly one of those texts, or none.
[[nodiscard]] std::optional<SwitchAction> parseSwitchAction(std::string_view text) noexcept;

}  // namespace velmora::device
