#pragma once

#include <string_view>

#include "core/i18n/translate.hpp"

namespace velmora::device {

// Why a request to a device failed. The texts of the codes are part of the program's data: the
// state records them and the messages are looked up as "error.<code>".
enum class DeviceErrorCode {
  Unreachable,      // no reply head arrived: refused, timed out, cancelled, or not a device address
  Locked,           // the device answered 401 and no password was sent: it asks for one
  WrongPassword,    // the device answered 401 to a request that carried a password
  AuthUnsupported,  // the device asks for a sign-in that cannot be answered (another scheme,
                    // another algorithm, Basic from a later generation, a malformed challenge)
  BasicRefused,     // a first-generation device, to which a password that a device took with
                    // Digest would go out with Basic, readable on the way: it is not sent
  Http,             // any other status outside 200 to 299
  BadJson,          // the status reply's body could not be read or is not JSON
  BadStatus,        // the status reply is JSON but not an object
};

// "unreachable", "locked", "wrongPassword", "authUnsupported", "basicRefused", "http", "badJson"
// or "badStatus".
[[nodiscard]] std::string_view deviceErrorCodeText(DeviceErrorCode code) noexcept;

// The one failure value of device access. Its message text is the code's text; params hold the
// named values of the message that describes it ("status" for http, in decimal).
struct DeviceError {
  DeviceErrorCode code = DeviceErrorCode::Unreachable;
  i18n::MessageParams params;

  // An http failure for a reply with the given status code.
  [[nodiscard]] static DeviceError httpStatus(unsigned status);

  // Whether the device stays closed until the user signs in: it asks for a password that is not
  // known, it refused the one it was given, or the known one may not be sent to it.
  [[nodiscard]] bool locked() const noexcept {
    return code == DeviceErrorCode::Locked || code == DeviceErrorCode::WrongPassword ||
           code == DeviceErrorCode::BasicRefused;
  }
  [[nodiscard]] std::string_view message() const noexcept { return deviceErrorCodeText(code); }

  friend bool operator==(const DeviceError&, const DeviceError&) = default;
};

}  // namespace velmora::device
