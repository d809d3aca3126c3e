#pragma once

#include <optional>
#include <vector>

#include "core/device/device_state.hpp"

namespace velmora::device {

// The ids of the channels of the state's status, in the status's order; none while the state
// holds no status, so that a project keeps the channels it saved.
[[nodiscard]] std::optional<std::vector<int>> statusChannelIds(const device::DeviceState& state);

}  // namespace velmora::device
