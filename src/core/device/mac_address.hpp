#pragma once

#include <string>
#include <string_view>

namespace velmora::device {

// The device identity form of a MAC address: only its hexadecimal digits, in upper case, so
// "00:11:22:aa:bb:cc", "00-11-22-AA-BB-CC" and "001122AABBCC" all become "001122AABBCC". A text
// without any hexadecimal digit is returned unchanged, so that it still names something.
[[nodiscard]] std::string normalizeMac(std::string_view text);

}  // namespace velmora::device
