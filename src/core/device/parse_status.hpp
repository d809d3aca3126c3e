#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "core/device/device_status.hpp"

namespace velmora::device {

// Reads a parsed status reply: the first generation's /status layout when generation is 1, the
// later generations' /rpc/Shelly.GetStatus layout for any other number. None when the value is
// not a JSON object; an object that yields nothing is an empty status, not a failure. Never
// throws, whatever the value holds.
[[nodiscard]] std::optional<DeviceStatus> parseStatus(double generation,
                                                      const nlohmann::json& value);

}  // namespace velmora::device
