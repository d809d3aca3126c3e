#pragma once

#include <cstddef>
#include <string_view>

namespace velmora::app {

inline constexpr std::size_t MAX_EXTERNAL_URL_BYTES = 2048;

// True when `url` may be handed to the system's default handler: its scheme is http, https,
// mailto or tel (in any case), http and https name a host after "//", and the text holds no
// spaces or control characters. Everything else (file:, javascript:, a custom scheme, a
// relative path) stays inside the program.
[[nodiscard]] bool isOpenableUrl(std::string_view url);

}  // namespace velmora::app
