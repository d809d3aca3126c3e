/*
 * Pins how a device failure becomes the plain record kept in a device's state, with its text, its
 * parameters and whether it locks the device. It also fixes the state that a device has before
 * anything is known about it.
 */
#include "core/device/device_error.hpp"

#include <gtest/gtest.h>

#include "core/device/device_state.hpp"

namespace velmora::device {
namespace {

TEST(DeviceError, CodesHaveTheirTextsAndOnlyPasswordRefusalsLock) {
  struct Case {
    DeviceErrorCode code;
    const char* text;
    bool locked;
  };
  // Three codes lock, the ones where the password stands in the way: Locked, WrongPassword and
  // BasicRefused. AuthUnsupported does not, although it concerns signing in too. A new code needs
  // its own row, since the loop sees just what is listed.
  const Case cases[] = {
      {DeviceErrorCode::Unreachable, "unreachable", false},
      {DeviceErrorCode::Locked, "locked", true},
      {DeviceErrorCode::WrongPassword, "wrongPassword", true},
      {DeviceErrorCode::AuthUnsupported, "authUnsupported", false},
      {DeviceErrorCode::BasicRefused, "basicRefused", true},
      {DeviceErrorCode::Http, "http", false},
      {DeviceErrorCode::BadJson, "badJson", false},
      {DeviceErrorCode::BadStatus, "badStatus", false},
  };
  for (const auto& [code, text, locked] : cases) {
    SCOPED_TRACE(text);
    const DeviceError error{code, {}};
    EXPECT_EQ(deviceErrorCodeText(code), text);
    EXPECT_EQ(error.message(), text);
    EXPECT_EQ(error.locked(), locked);
  }
}

TEST(DeviceError, HttpCarriesTheStatusInDecimal) {
  const auto error = DeviceError::httpStatus(404);
  EXPECT_EQ(error.code, DeviceErrorCode::Http);
  // The number travels as text, 404 as "404", ready to be put into a message.
  EXPECT_EQ(error.params, (i18n::MessageParams{{"status", "404"}}));
}

TEST(DeviceState, InitialStateIsLoadingWithNothingKnown) {
  const DeviceState state = initialDeviceState();
  EXPECT_EQ(state.status, std::nullopt);
  // Busy tells a device that is still to be loaded from one whose load failed: both lack a status,
  // but the failed one is not busy.
  EXPECT_TRUE(state.busy);
  EXPECT_EQ(state.error, std::nullopt);
  EXPECT_FALSE(state.locked);
}

TEST(DeviceState, ErrorRecordIsPlainDataOfTheFailure) {
  EXPECT_EQ(DeviceStateError::from(DeviceError::httpStatus(500)),
            (DeviceStateError{"http", {{"status", "500"}}}));
  EXPECT_EQ(DeviceStateError::from(DeviceError{DeviceErrorCode::BadJson, {}}),
            (DeviceStateError{"badJson", {}}));
  // The text "unexpected" is not among the code texts above; it marks a failure that did not come
  // as a DeviceError.
  EXPECT_EQ(DeviceStateError::unexpected(), (DeviceStateError{"unexpected", {}}));
}

}  // namespace
}  // namespace velmora::device
