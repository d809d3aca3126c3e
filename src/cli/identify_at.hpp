#pragma once

#include <boost/asio/awaitable.hpp>
#include <string>
#include <variant>

#include "cli/cli_failure.hpp"
#include "core/device/device_control.hpp"
#include "core/device/discovered_device.hpp"

namespace velmora::cli {

// Asks the address for its identification, as a scan does, but tells the failures apart: no
// reply (unreachable), a password or another status (locked, http, as for any device request),
// and a reply that is no Shelly identification (notShelly). The control's time limit covers the
// whole exchange.
[[nodiscard]] boost::asio::awaitable<std::variant<device::DiscoveredDevice, CliFailure>> identifyAt(
    const device::DeviceControl& control, std::string address);

}  // namespace velmora::cli
