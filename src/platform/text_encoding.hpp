#pragma once

#include <string>
#include <string_view>

namespace velmora::platform {

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
[[nodiscard]] std::string utf16ToUtf8(std::u16string_view text);

// The text unchanged when it is valid UTF-8; otherwise every byte that does not belong to a
// well-formed sequence becomes U+FFFD, so that the text can always be written as JSON.
[[nodiscard]] std::string repairUtf8(std::string_view text);

}  // namespace velmora::platform
