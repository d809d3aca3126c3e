#pragma once

#include <optional>
#include <string>

#include "core/device/device_kind.hpp"
#include "core/device/device_state.hpp"
#include "core/device/discovered_device.hpp"
#include "core/device/vendor.hpp"
#include "core/project/assignment.hpp"

namespace velmora::view {

// One entity of a device, ready to be shown: a channel (switch, cover or light) or a meter of a
// device, or the device itself when it is shown without either. Every text is final, in the current language.
struct DeviceRow {
  std::string entityKey;  // unique within one row list unless the list holds a MAC twice
  device::DiscoveredDevice device;
  std::optional<int> channelId;  // none for a device shown without channels, and for a meter
  device::ChannelKind channelKind = device::ChannelKind::Switch;  // what channelId counts
  std::optional<bool> on;        // none when there is no status or no channel
  std::optional<device::Channel> channel;  // the channel as the status reports it, when it does
  std::optional<device::Meter> meter;      // the readings of a meter row
  device::DeviceState state;     // the device's state, the same in all of its rows
  std::string channelLabel;      // empty for a device with one channel or none
  std::string label;
  std::string errorText;                 // empty when the state has no error
  std::optional<project::Assignment> assignment;  // the active project's assignment for entityKey
  std::string roomName;                  // empty when none is assigned or the room is gone
  std::string categoryName;              // likewise for the category
  device::Vendor vendor;
  device::DeviceKind kind = device::DeviceKind::Unknown;
  std::optional<std::string> photo;  // the product photo's asset path
  bool saved = false;                // the device belongs to the active project

  friend bool operator==(const DeviceRow&, const DeviceRow&) = default;
};

}  // namespace velmora::view
