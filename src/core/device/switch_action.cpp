#include "core/device/switch_action.hpp"

namespace velmora::device {

std::string_view switchActionText(SwitchAction action) noexcept {
  switch (action) {
    case SwitchAction::on:
      return "on";
    case SwitchAction::off:
      return "off";
    case SwitchAction::toggle:
      return "toggle";
  }
  return "toggle";
}

std::optional<SwitchAction> parseSwitchAction(std::string_view text) noexcept {
  for (const auto action : {SwitchAction::on, SwitchAction::off, SwitchAction::toggle}) {
    if (switchActionText(action) == text) return action;
  }
  return std::nullopt;
}

}  // namespace velmora::device
