#pragma once

#include <cstddef>
#include <string_view>

namespace velmora::view {

// The longest text of each text field of the pages, counted as the page counts (UTF-16 code
// units, the unit of an input's maxlength). The view states hand these to the page, which sets
// them as maxlength; a longer text that still arrives is kept in its field and shown as too long,
// and nothing is done with it, so that page and core never disagree about what was typed.
inline constexpr std::size_t MAX_NAME_LENGTH = 1024;  // projects, rooms, categories, channels
inline constexpr std::size_t MAX_RANGE_LENGTH = 256;  // a typed range such as 192.168.1.0/24
// Longer than any user name or password a device takes; a longer one is never sent.
inline constexpr std::size_t MAX_USER_LENGTH = 256;       // a first-generation device's user
inline constexpr std::size_t MAX_PASSWORD_LENGTH = 1024;  // a device's password

// What a field's command may carry in bytes: every text of the field's length (a UTF-16 unit
// takes at most three bytes of UTF-8), and room for a longer one, which is then shown as too
// long instead of being refused unseen.
inline constexpr std::size_t MAX_FIELD_ARGUMENT_BYTES = 16 * 1024;

// The length of a UTF-8 text in UTF-16 code units, as a web page counts it.
[[nodiscard]] std::size_t utf16Length(std::string_view utf8) noexcept;

[[nodiscard]] inline bool fitsField(std::string_view text, std::size_t maxLength) noexcept {
  return utf16Length(text) <= maxLength;
}

}  // namespace velmora::view
