#pragma once

#include <cstddef>
#include <cstdint>

#include "core/bridge/argument_rules.hpp"
#include "core/bridge/command_table.hpp"
#include "core/device/channel_command.hpp"
#include "core/device/switch_action.hpp"
#include "core/view/field_limits.hpp"

namespace velmora::view {

// The argument rules that the commands of both pages share.

// Sequence numbers are counted by the page and must stay exact in JavaScript.
inline constexpr std::int64_t MAX_SEQ = (std::int64_t{1} << 53) - 1;

// "seq": the page's number of a field edit.
[[nodiscard]] constexpr bridge::ArgRule seqRule() {
  return bridge::ArgRule{
      .name = "seq", .kind = bridge::ArgKind::Integer, .minValue = 0, .maxValue = MAX_SEQ};
}

// "value": the text of a field as typed; a text too long for the field still passes, to be shown
// as too long.
[[nodiscard]] constexpr bridge::ArgRule valueRule() {
  return bridge::ArgRule{
      .name = "value", .kind = bridge::ArgKind::String, .maxBytes = MAX_FIELD_ARGUMENT_BYTES};
}

// "row": a row id of the page, at most maxBytes long (each page knows how long its ids get).
[[nodiscard]] constexpr bridge::ArgRule rowRule(std::size_t maxBytes) {
  return bridge::ArgRule{.name = "row", .kind = bridge::ArgKind::String, .maxBytes = maxBytes};
}

// "action": one of the switch actions' names.
[[nodiscard]] constexpr bridge::ArgRule switchActionRule() {
  return bridge::ArgRule{.name = "action",
                         .kind = bridge::ArgKind::String,
                         .maxBytes = 8,
                         .oneOf = device::SWITCH_ACTION_NAMES};
}

// "action": open, close or stop.
[[nodiscard]] constexpr bridge::ArgRule coverActionRule() {
  return bridge::ArgRule{.name = "action",
                         .kind = bridge::ArgKind::String,
                         .maxBytes = 8,
                         .oneOf = device::COVER_BUTTON_ACTION_NAMES};
}

// "value": a cover's position or a light's brightness in percent.
[[nodiscard]] constexpr bridge::ArgRule levelRule() {
  return bridge::ArgRule{.name = "value",
                         .kind = bridge::ArgKind::Integer,
                         .minValue = device::LEVEL_MIN,
                         .maxValue = device::LEVEL_MAX};
}

// The answer of a command that only changes the page's state, which the next view state shows.
inline void answered(const bridge::CommandReply& reply) { reply(bridge::CommandAnswer{nullptr}); }

}  // namespace velmora::view
