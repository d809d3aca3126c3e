#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace velmora::device {

// Parses the body of a device's reply as one JSON value. The body is first decoded as UTF-8 the
// way a browser decodes it: bytes that are not UTF-8 (a name set in Latin-1 on an old firmware)
// and escapes of lone UTF-16 surrogates each become U+FFFD, so that one odd character costs that
// character, not the whole reply. Nesting is bounded as for all outside text. None when the text
// is not JSON.
[[nodiscard]] std::optional<nlohmann::json> parseDeviceReply(std::string_view body);

}  // namespace velmora::device
