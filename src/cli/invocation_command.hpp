#pragma once

#include "cli/invocation.hpp"
#include "core/device/channel_command.hpp"

namespace velmora::cli {

// The request that a switch, cover or light invocation asks of the channel numbered `channel`
// (the number given, or the one its name in a project stands for): a position makes a cover go
// there, a brightness is sent with a light's action.
[[nodiscard]] device::ChannelCommand channelCommandFor(const Invocation& invocation, int channel);

// Which kind of channel the invocation's command changes: a cover or a light for those commands,
// else a switch.
[[nodiscard]] device::ChannelKind channelKindOf(Command command) noexcept;

}  // namespace velmora::cli
