#pragma once

#include <string>
#include <string_view>

namespace velmora::cli {

// The text with every control character (U+0000 to U+001F, U+007F to U+009F) replaced by
// U+FFFD. Device names, interface names and project data come from outside; written to a
// terminal unchanged, an escape sequence in them could rewrite the screen or the window title.
// Only the text output needs this: JSON escapes control characters itself.
[[nodiscard]] std::string printableText(std::string_view text);

}  // namespace velmora::cli
