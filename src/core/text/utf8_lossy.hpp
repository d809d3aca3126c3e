#pragma once

#include <string>
#include <string_view>

namespace velmora::text {

// Decodes bytes as UTF-8 the way a web browser's decoder does: every well-formed sequence stays
// as it is, and each maximal ill-formed part (a stray continuation byte, a sequence cut short,
// an overlong form, an encoded surrogate, a value beyond U+10FFFF) becomes one U+FFFD. The
// result is always valid UTF-8. Text from outside, such as a device name in Latin-1, thus stays
// readable instead of spoiling the whole message.
[[nodiscard]] std::string decodeUtf8Lossy(std::string_view bytes);

}  // namespace velmora::text
