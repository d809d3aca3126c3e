#include "core/project/saved_device.hpp"

#include <utility>

namespace velmora::project {

SavedDevice toSavedDevice(const device::DiscoveredDevice& device, std::vector<int> channelIds) {
  return SavedDevice{
      .mac = device.mac,
      .ip = device.ip,
      .generation = device.generation,
      .model = device.model,
      .vendorId = std::string{DEFAULT_VENDOR_ID},
      .name = device.name,
      .authEnabled = device.authEnabled,
      .firmware = device.firmware,
      .channelIds = std::move(channelIds),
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
