#pragma once

#include <string>
#include <string_view>

#include "platform/text_encoding.hpp"

namespace velmora::platform {

// Windows hands out UTF-16 as wchar_t; unpaired surrogates become U+FFFD.
[[nodiscard]] inline std::string wideToUtf8(std::wstring_view text) {
  return utf16ToUtf8(std::u16string(text.begin(), text.end()));
}

}  // namespace velmora::platform
