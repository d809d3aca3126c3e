#pragma once

// Which rows a list of devices makes and what each row knows. How a row is shown (the view state
// of one row, what can be switched) is the other half, in view/device_row_state.hpp.

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/device/device_state.hpp"
#include "core/device/discovered_device.hpp"
#include "core/device/status_channels.hpp"
#include "core/i18n/translate.hpp"
#include "core/view/rows/device_row.hpp"
#include "core/project/project.hpp"

namespace velmora::view {

// What a page knows about its devices besides the device records. Every function is called with
// a device's normalised MAC.
struct RowContext {
  // Required: the device's current state (initialDeviceState for a device without an entry).
  std::function<device::DeviceState(std::string_view mac)> state;
  // The active project, or null when none is active.
  std::shared_ptr<const project::Project> project;
  // Required: the message lookup of the current language.
  i18n::Translate t;
  // Whether the device belongs to the active project; absent means it does not.
  std::function<bool(std::string_view mac)> saved;
  // The channel numbers saved for the device; absent means none.
  std::function<device::ChannelIds(std::string_view mac)> savedChannels;
  // The device's vendor id; absent means DEFAULT_VENDOR_ID.
  std::function<std::string(std::string_view mac)> vendorId;
};

// The rows of the devices, device after device in list order. A device gets one row per channel
// (switches, then covers, then lights) and one per meter: those of its status when it has one
// (even none), else its saved channels. A device left without any gets one row that stands for
// the device itself.
[[nodiscard]] std::vector<DeviceRow> buildRows(std::span<const device::DiscoveredDevice> devices,
                                               const RowContext& context);

}  // namespace velmora::view
