#include "core/device/status_channels.hpp"

namespace velmora::device {

std::optional<std::vector<int>> statusChannelIds(const device::DeviceState& state) {
  if (!state.status) {
    return std::nullopt;
  }
  std::vector<int> ids;
  ids.reserve(state.status->channels.size());
  for (const auto& channel : state.status->channels) {
    ids.push_back(channel.id);
  }
  return ids;
}

}  // namespace velmora::device
