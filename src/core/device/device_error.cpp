#include "core/device/device_error.hpp"

#include <array>
#include <charconv>
#include <string>

namespace velmora::device {

std::string_view deviceErrorCodeText(DeviceErrorCode code) noexcept {
  switch (code) {
    case DeviceErrorCode::unreachable:
      return "unreachable";
    case DeviceErrorCode::locked:
      return "locked";
    case DeviceErrorCode::wrongPassword:
      return "wrongPassword";
    case DeviceErrorCode::authUnsupported:
      return "authUnsupported";
    case DeviceErrorCode::http:
      return "http";
    case DeviceErrorCode::badJson:
      return "badJson";
    case DeviceErrorCode::badStatus:
      return "badStatus";
  }
  return "unreachable";
}

DeviceError DeviceError::httpStatus(unsigned status) {
  std::array<char, 16> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), status).ptr;
  return DeviceError{DeviceErrorCode::http, {{"status", std::string(buffer.data(), end)}}};
}

}  // namespace velmora::device
