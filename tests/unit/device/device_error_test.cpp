#include "core/device/device_error.hpp"

#include <gtest/gtest.h>

#include "core/device/device_state.hpp"

namespace velmora::device {
namespace {

TEST(DeviceError, CodesHaveTheirTextsAndOnlyLockedIsLocked) {
  struct Case {
    DeviceErrorCode code;
    const char* text;
  };
  const Case cases[] = {
      {DeviceErrorCode::unreachable, "unreachable"},
      {DeviceErrorCode::locked, "locked"},
      {DeviceErrorCode::http, "http"},
      {DeviceErrorCode::badJson, "badJson"},
      {DeviceErrorCode::badStatus, "badStatus"},
  };
  for (const auto& [code, text] : cases) {
    SCOPED_TRACE(text);
    const DeviceError error{code, {}};
    EXPECT_EQ(deviceErrorCodeText(code), text);
    EXPECT_EQ(error.message(), text);
    EXPECT_EQ(error.locked(), code == DeviceErrorCode::locked);
  }
}

TEST(DeviceError, HttpCarriesTheStatusInDecimal) {
  const auto error = DeviceError::httpStatus(404);
  EXPECT_EQ(error.code, DeviceErrorCode::http);
  EXPECT_EQ(error.params, (i18n::MessageParams{{"status", "404"}}));
}

TEST(DeviceState, InitialStateIsLoadingWithNothingKnown) {
  const DeviceState state = initialDeviceState();
  EXPECT_EQ(state.status, std::nullopt);
  EXPECT_TRUE(state.busy);
  EXPECT_EQ(state.error, std::nullopt);
  EXPECT_FALSE(state.locked);
}

TEST(DeviceState, ErrorRecordIsPlainDataOfTheFailure) {
  EXPECT_EQ(DeviceStateError::from(DeviceError::httpStatus(500)),
            (DeviceStateError{"http", {{"status", "500"}}}));
  EXPECT_EQ(DeviceStateError::from(DeviceError{DeviceErrorCode::badJson, {}}),
            (DeviceStateError{"badJson", {}}));
  EXPECT_EQ(DeviceStateError::unexpected(), (DeviceStateError{"unexpected", {}}));
}

}  // namespace
}  // namespace velmora::device
