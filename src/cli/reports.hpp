#pragma once

// What each command found, as plain values. The commands build these; text_output and
// json_output turn them into the two forms of standard output.

#include <optional>
#include <string>
#include <vector>

#include "core/device/channel_command.hpp"
#include "core/device/device_state.hpp"
#include "core/device/discovered_device.hpp"
#include "core/device/switch_action.hpp"
#include "core/discovery/scan_settings.hpp"
#include "core/net/ipv4_range.hpp"
#include "core/net/local_network.hpp"
#include "core/project/label.hpp"
#include "core/project/saved_device.hpp"

namespace velmora::cli {

// One of the machine's networks and the range it offers for a scan.
struct NetworkReport {
  net::LocalNetwork network;
  std::string range;                  // the network's range, network/prefixLen
  std::optional<std::string> reason;  // why the range cannot be scanned, in the current language
};

// A device and, unless its status was not asked for, its state once the read ended.
struct DeviceReport {
  device::DiscoveredDevice device;
  std::optional<device::DeviceState> state;
};

struct ScanReport {
  net::Ipv4Range range;
  discovery::ScanSettings settings;
  std::vector<DeviceReport> devices;  // ordered by address
};

struct SwitchReport {
  DeviceReport device;  // its state as read back after switching
  int channel = 0;
  device::SwitchAction action = device::SwitchAction::Toggle;
};

// A cover or light command as sent, and the device's state as read back after it.
struct CoverReport {
  DeviceReport device;
  device::CoverCommand command;
};

struct LightReport {
  DeviceReport device;
  device::LightCommand command;
};

// One switchable entity of a saved device, as the project page names it.
struct ProjectChannel {
  std::optional<int> channel;  // none for a device saved without channels
  std::string label;           // the name given to it, else the device's name and the channel
  std::string name;            // the name given to it in the project, trimmed; empty when none
  std::string room;            // empty when none is assigned
  std::string category;        // likewise
  // Switches, covers and lights are counted apart, so the number alone does not say which.
  device::ChannelKind kind = device::ChannelKind::Switch;
};

struct ProjectDevice {
  project::SavedDevice device;
  std::vector<ProjectChannel> channels;
};

struct ProjectReport {
  std::string id;
  std::string name;
  bool active = false;
  std::vector<project::Label> rooms;
  std::vector<project::Label> categories;
  std::vector<ProjectDevice> devices;
};

}  // namespace velmora::cli
