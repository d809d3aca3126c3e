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
  const Case cases[] = {
      {DeviceErrorCode::unreachable, "unreachable", false},
      {DeviceErrorCode::locked, "locked", true},
      {DeviceErrorCode::wrongPassword, "wrongPassword", true},
      {DeviceErrorCode::authUnsupported, "authUnsupported", false},
      {DeviceErrorCode::http, "http", false},
      {DeviceErrorCode::badJson, "badJson", false},
      {DeviceErrorCode::badStatus, "badStatus", false},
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
