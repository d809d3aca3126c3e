#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "core/device/discovered_device.hpp"

namespace velmora::device {

// Turns a device's parsed /shelly reply into the device record, or none when the reply does not
// come from a device the program can work with. The reply has one of two layouts: without "gen"
// the first generation's (type, mac, auth, fw), with "gen" the later generations' (gen, model,
// mac, name, auth_en, ver). A member that is missing, empty or of another JSON type counts as
// absent; a required one rejects the reply. ip is the asked address, kept as given. Never throws.
[[nodiscard]] std::optional<DiscoveredDevice> identifyDevice(std::string_view ip,
                                                             const nlohmann::json& reply);

}  // namespace velmora::device
