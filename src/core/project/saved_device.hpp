#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/device/discovered_device.hpp"
#include "core/device/status_channels.hpp"

namespace velmora::project {

// The vendor of every device that the program adds itself.
inline constexpr std::string_view DEFAULT_VENDOR_ID = "shelly";

// A device kept in a project, as it was last seen on the network.
struct SavedDevice {
  std::string mac;  // as identified; the device's key within the project
  std::string ip;   // dotted form as last seen; from a file it may hold any non-empty text
  double generation = 1;
  std::string model;  // may be empty after loading
  std::string vendorId{DEFAULT_VENDOR_ID};
  std::optional<std::string> name;
  bool authEnabled = false;
  std::optional<std::string> firmware;
  std::vector<int> channelIds;  // switch channels last read, each 0 or more
  std::vector<int> coverIds{};  // cover channels likewise; stored only when there are any
  std::vector<int> lightIds{};  // light channels likewise

  // The three lists as one value.
  [[nodiscard]] device::ChannelIds channels() const { return {channelIds, coverIds, lightIds}; }
  void setChannels(device::ChannelIds ids);

  friend bool operator==(const SavedDevice&, const SavedDevice&) = default;
};

[[nodiscard]] SavedDevice toSavedDevice(const device::DiscoveredDevice& device,
                                        device::ChannelIds channels);

// The vendor and the channel numbers stay behind.
[[nodiscard]] device::DiscoveredDevice toDiscoveredDevice(const SavedDevice& device);

}  // namespace velmora::project
