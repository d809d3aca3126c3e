#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/device/channel_command.hpp"
#include "core/device/discovered_device.hpp"
#include "core/device/switch_action.hpp"
#include "core/net/ipv4.hpp"

namespace velmora::device {

// Where one device request goes: "http://<host>/<target>", always plain HTTP on the device's own
// address. The host is parsed once, where an address enters (a device's ip or a URL), and travels
// as a number from there on.
struct DeviceUrl {
  net::Ipv4Address host = 0;
  std::string target;  // origin form, "/rpc/Shelly.GetStatus"

  // "http://<dotted IPv4>/<target>".
  [[nodiscard]] std::string text() const;

  friend bool operator==(const DeviceUrl&, const DeviceUrl&) = default;
};

// Reads "http://<dotted IPv4>/<target>". Anything else (another scheme, a host name, a port, no
// path) gives none, so that such a text never leads to a connection or a name lookup.
[[nodiscard]] std::optional<DeviceUrl> parseDeviceUrl(std::string_view url);

// The request addresses of a device. Generation 1 uses the first generation's paths, every other
// number the later generations' RPC paths.
//
// There is an address only when the device's ip is a dotted IPv4 address: any other text (a host
// name, or an address with a path or query appended, as a damaged project file may hold) gives
// none, so that nothing outside the device's own address can be asked and no name is ever looked
// up.

// http://<ip>/status or http://<ip>/rpc/Shelly.GetStatus.
[[nodiscard]] std::optional<DeviceUrl> statusUrl(const DiscoveredDevice& device);

// http://<ip>/relay/<channel>?turn=on|off|toggle, or http://<ip>/rpc/Switch.Set?id=<channel>&
// on=true|false and http://<ip>/rpc/Switch.Toggle?id=<channel>. None also for a negative channel.
[[nodiscard]] std::optional<DeviceUrl> switchUrl(const DiscoveredDevice& device, int channel,
                                                 SwitchAction action);

// The request of any channel command: switchUrl's for a switch; for a cover
// http://<ip>/roller/<channel>?go=open|close|stop or ?go=to_pos&roller_pos=<position>, or
// http://<ip>/rpc/Cover.Open|Close|Stop?id=<channel> and Cover.GoToPosition?id=<channel>&pos=
// <position>; for a light http://<ip>/light/<channel>?turn=on|off|toggle[&brightness=<b>], or
// http://<ip>/rpc/Light.Set?id=<channel>&on=true|false[&brightness=<b>] and Light.Toggle?id=
// <channel>. None also for a command that isValidCommand refuses.
[[nodiscard]] std::optional<DeviceUrl> commandUrl(const DiscoveredDevice& device,
                                                  const ChannelCommand& command);

}  // namespace velmora::device
