#pragma once

#include <optional>
#include <string>

#include "core/device/discovered_device.hpp"
#include "core/device/switch_action.hpp"

namespace velmora::device {

// The request addresses of a device. Generation 1 uses the first generation's paths, every other
// number the later generations' RPC paths.
//
// The address is rebuilt from the device's ip as "http://<dotted IPv4>/...", and only when the
// ip is a dotted IPv4 address: any other text (a host name, or an address with a path or query
// appended, as a damaged project file may hold) gives none, so that nothing outside the device's
// own address can be asked and no name is ever looked up.

// http://<ip>/status or http://<ip>/rpc/Shelly.GetStatus.
[[nodiscard]] std::optional<std::string> statusUrl(const DiscoveredDevice& device);

// http://<ip>/relay/<channel>?turn=on|off|toggle, or http://<ip>/rpc/Switch.Set?id=<channel>&
// on=true|false and http://<ip>/rpc/Switch.Toggle?id=<channel>. None also for a negative channel.
[[nodiscard]] std::optional<std::string> switchUrl(const DiscoveredDevice& device, int channel,
                                                   SwitchAction action);

}  // namespace velmora::device
