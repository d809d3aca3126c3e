/*
 * Builds the plain-data form of a failure and the starting state, whose busy flag makes the store
 * drop commands until a first load.
 */
#include "core/device/device_state.hpp"

namespace velmora::device {

DeviceStateError DeviceStateError::from(const DeviceError& error) {
  return DeviceStateError{std::string(deviceErrorCodeText(error.code)), error.params};
}

DeviceStateError DeviceStateError::unexpected() { return DeviceStateError{"unexpected", {}}; }

DeviceState initialDeviceState() {
  return DeviceState{.status = std::nullopt, .busy = true, .error = std::nullopt, .locked = false};
}

}  // namespace velmora::device
