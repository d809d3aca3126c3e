/*
 * Sorts a status's channel ids into one list per kind, keeping the status's order within each.
 */
#include "core/device/status_channels.hpp"

namespace velmora::device {

std::optional<ChannelIds> statusChannelIds(const device::DeviceState& state) {
  if (!state.status) {
    // A missing status stays distinct from a status without channels, which gives three empty
    // lists.
    return std::nullopt;
  }
  ChannelIds ids;
  for (const auto& channel : state.status->channels) {
    switch (channel.kind) {
      case ChannelKind::Switch:
        ids.switches.push_back(channel.id);
        break;
      case ChannelKind::Cover:
        ids.covers.push_back(channel.id);
        break;
      case ChannelKind::Light:
        ids.lights.push_back(channel.id);
        break;
    }
  }
  return ids;
}

}  // namespace velmora::device
