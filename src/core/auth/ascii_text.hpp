#pragma once

#include <string>
#include <string_view>

namespace velmora::auth {

// Protocol words (schemes, parameter names, algorithm names) are ASCII and compared without
// regard to letter case; nothing else in them may be changed, so only A to Z are folded.
[[nodiscard]] std::string lowerAscii(std::string_view text);
[[nodiscard]] bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Characters below 0x20 and DEL: never allowed inside a header value.
[[nodiscard]] constexpr bool isControl(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u < 0x20 || u == 0x7f;
}

}  // namespace velmora::auth
