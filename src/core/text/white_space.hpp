#pragma once

#include <string_view>

namespace velmora::text {

// The UTF-8 text without the white space at both of its ends. White space is U+0009..U+000D,
// U+0020, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000 and U+FEFF.
// Bytes that are not valid UTF-8 are never white space, so trimming stops at them.
[[nodiscard]] std::string_view trimWhiteSpace(std::string_view text);

}  // namespace velmora::text
