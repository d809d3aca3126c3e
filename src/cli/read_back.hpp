#pragma once

#include "cli/reports.hpp"
#include "core/device/device_status.hpp"

namespace velmora::cli {

// The channel of this kind and number in the device's state as read back after a command; null
// when no status was read or the status does not name it. Switches, covers and lights are
// counted apart, so the number alone could name the wrong one.
[[nodiscard]] const device::Channel* readBackChannel(const DeviceReport& report,
                                                     device::ChannelKind kind, int id);

}  // namespace velmora::cli
