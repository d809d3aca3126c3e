#pragma once

#include <string>
#include <string_view>

namespace velmora::text {

// Replaces each \u escape of a lone UTF-16 surrogate inside the strings of a JSON text (a high
// surrogate not followed by the escape of a low one, or a low one not preceded by a high one)
// with \ufffd. A JSON reader that builds UTF-8 must refuse such a string, and a browser would
// only show it as a replacement character anyway. Everything else, paired surrogates included,
// stays as it is; text that is not JSON comes back unchanged apart from such escapes.
[[nodiscard]] std::string replaceLoneSurrogateEscapes(std::string_view json);

}  // namespace velmora::text
