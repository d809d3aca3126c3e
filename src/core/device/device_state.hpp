#pragma once

#include <optional>
#include <string>

#include "core/device/device_error.hpp"
#include "core/device/device_status.hpp"
#include "core/i18n/translate.hpp"

namespace velmora::device {

// The outcome of a failed request as plain data: a DeviceError's code text and params, or
// "unexpected" with no params for any other failure.
struct DeviceStateError {
  std::string code;
  i18n::MessageParams params;

  [[nodiscard]] static DeviceStateError from(const DeviceError& error);
  [[nodiscard]] static DeviceStateError unexpected();

  friend bool operator==(const DeviceStateError&, const DeviceStateError&) = default;
};

// What the program currently knows about one device.
struct DeviceState {
  std::optional<DeviceStatus> status;     // the last status read; none after any failure
  bool busy = true;                       // a request is under way, or nothing loaded yet
  std::optional<DeviceStateError> error;  // the outcome of the last failed request
  bool locked = false;                    // the device asks for a password; no switching

  friend bool operator==(const DeviceState&, const DeviceState&) = default;
};

// The state of a device that has no entry yet: loading, nothing known.
[[nodiscard]] DeviceState initialDeviceState();

}  // namespace velmora::device
