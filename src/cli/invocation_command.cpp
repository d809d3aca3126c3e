/*
 * Turns a checked invocation into the device command for one channel, choosing its form by the
 * channel kind that belongs to the command.
 */
#include "cli/invocation_command.hpp"

namespace velmora::cli {

device::ChannelCommand channelCommandFor(const Invocation& invocation, int channel) {
  switch (channelKindOf(invocation.command)) {
    case device::ChannelKind::Cover:
      // The operands set a level only for a position, so open, close and stop carry LEVEL_MIN
      // here.
      return device::CoverCommand{channel, invocation.coverAction,
                                  invocation.level.value_or(device::LEVEL_MIN)};
    case device::ChannelKind::Light:
      return device::LightCommand{channel, invocation.action, invocation.level};
    case device::ChannelKind::Switch:
      break;
  }
  return device::SwitchCommand{channel, invocation.action};
}

device::ChannelKind channelKindOf(Command command) noexcept {
  switch (command) {
    case Command::cover:
      return device::ChannelKind::Cover;
    case Command::light:
      return device::ChannelKind::Light;
    // Commands that change no channel end here as well.
    default:
      return device::ChannelKind::Switch;
  }
}

}  // namespace velmora::cli
