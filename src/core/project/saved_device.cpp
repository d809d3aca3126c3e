/*
 * Copies device data between the form found on the network and the form kept in a project, field
 * by field, with the channel numbers passed separately because a discovered device has no place
 * for them.
 */
#include "core/project/saved_device.hpp"

#include <utility>

namespace velmora::project {

// Replaces all three lists together, so an empty list in the argument clears the saved one instead
// of keeping it.
void SavedDevice::setChannels(device::ChannelIds ids) {
  channelIds = std::move(ids.switches);
  coverIds = std::move(ids.covers);
  lightIds = std::move(ids.lights);
}

SavedDevice toSavedDevice(const device::DiscoveredDevice& device, device::ChannelIds channels) {
  return SavedDevice{
      .mac = device.mac,
      .ip = device.ip,
      .generation = device.generation,
      .model = device.model,
      .vendorId = std::string{DEFAULT_VENDOR_ID},
      .name = device.name,
      .authEnabled = device.authEnabled,
      .firmware = device.firmware,
      .channelIds = std::move(channels.switches),
      .coverIds = std::move(channels.covers),
      .lightIds = std::move(channels.lights),
  };
}

device::DiscoveredDevice toDiscoveredDevice(const SavedDevice& device) {
  return device::DiscoveredDevice{
      .ip = device.ip,
      .generation = device.generation,
      .model = device.model,
      .mac = device.mac,
      .name = device.name,
      .authEnabled = device.authEnabled,
      .firmware = device.firmware,
  };
}

}  // namespace velmora::project
