#pragma once

#include <array>
#include <string_view>

#include "core/i18n/message_key.hpp"

namespace velmora::project {

// The catalogue key of the text that explains a device state's error code.
struct ErrorMessageKey {
  std::string_view code;
  i18n::MessageKey key;
};

inline constexpr std::array<ErrorMessageKey, 9> ERROR_MESSAGE_KEYS{{
    {"unreachable", "error.unreachable"},
    {"locked", "error.locked"},
    {"wrongPassword", "error.wrongPassword"},
    {"authUnsupported", "error.authUnsupported"},
    {"basicRefused", "error.basicRefused"},
    {"badJson", "error.badJson"},
    {"badStatus", "error.badStatus"},
    {"http", "error.http"},
    {"unexpected", "error.unexpected"},
}};

// The key for `code`. A code outside the table is explained as an unexpected error, so a row
// never shows a raw key or an empty text for a failure.
[[nodiscard]] i18n::MessageKey errorMessageKey(std::string_view code) noexcept;

}  // namespace velmora::project
