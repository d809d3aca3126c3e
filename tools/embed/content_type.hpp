#pragma once

#include <string_view>

namespace velmora::embed {

// The Content-Type the shell sends for a file, chosen by its extension; text types name UTF-8.
[[nodiscard]] std::string_view contentTypeFor(std::string_view path);

}  // namespace velmora::embed
