/*
 * Gives each failure code its fixed text and builds the error for an unexpected HTTP status, with
 * the number stored as text for the message.
 */
#include "core/device/device_error.hpp"

#include <array>
#include <charconv>
#include <string>

namespace velmora::device {

std::string_view deviceErrorCodeText(DeviceErrorCode code) noexcept {
  switch (code) {
    case DeviceErrorCode::Unreachable:
      return "unreachable";
    case DeviceErrorCode::Locked:
      return "locked";
    case DeviceErrorCode::WrongPassword:
      return "wrongPassword";
    case DeviceErrorCode::AuthUnsupported:
      return "authUnsupported";
    case DeviceErrorCode::BasicRefused:
      return "basicRefused";
    case DeviceErrorCode::Http:
      return "http";
    case DeviceErrorCode::BadJson:
      return "badJson";
    case DeviceErrorCode::BadStatus:
      return "badStatus";
  }
  // Reached only by a value outside the enumerators; without a default label the compiler can warn
  // about a missing case.
  return "unreachable";
}

DeviceError DeviceError::httpStatus(unsigned status) {
  // A 32-bit status needs at most ten digits; to_chars writes no terminator, so end marks the
  // length.
  std::array<char, 16> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), status).ptr;
  return DeviceError{DeviceErrorCode::Http, {{"status", std::string(buffer.data(), end)}}};
}

}  // namespace velmora::device
