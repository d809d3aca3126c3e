/*
 * Converts switch actions to names and back through one table, indexed by the enumerator's value.
 */
#include "core/device/switch_action.hpp"

#include <cstddef>

namespace velmora::device {

std::string_view switchActionText(SwitchAction action) noexcept {
  // Toggle is 2 and so gives "toggle"; reordering only the enumerators or only the names breaks
  // both directions.
  return SWITCH_ACTION_NAMES[static_cast<std::size_t>(action)];
}

std::optional<SwitchAction> parseSwitchAction(std::string_view text) noexcept {
  for (std::size_t index = 0; index < SWITCH_ACTION_NAMES.size(); ++index) {
    if (SWITCH_ACTION_NAMES[index] == text) return static_cast<SwitchAction>(index);
  }
  return std::nullopt;
}

}  // namespace velmora::device
