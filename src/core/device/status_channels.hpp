#pragma once

#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "core/device/device_state.hpp"

namespace velmora::device {

// The channel numbers of a device, kind by kind, each in the status's order.
struct ChannelIds {
  ChannelIds() = default;
  // Switch channels only, as every device had before covers and lights.
  ChannelIds(std::initializer_list<int> switchIds) : switches(switchIds) {}
  ChannelIds(std::vector<int> switchIds, std::vector<int> coverIds = {},
             std::vector<int> lightIds = {})
      : switches(std::move(switchIds)), covers(std::move(coverIds)), lights(std::move(lightIds)) {}

  std::vector<int> switches{};
  std::vector<int> covers{};
  std::vector<int> lights{};

  [[nodiscard]] bool empty() const noexcept {
    return switches.empty() && covers.empty() && lights.empty();
  }
  friend bool operator==(const ChannelIds&, const ChannelIds&) = default;
};

// The ids of the channels of the status; none while the state holds no status, so that a
// project keeps the channels it saved.
[[nodiscard]] std::optional<ChannelIds> statusChannelIds(const device::DeviceState& state);

}  // namespace velmora::device
