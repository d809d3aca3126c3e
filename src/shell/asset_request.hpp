#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora::shell {

// The asset scheme's name; the page's origin is velmora://app.
inline constexpr std::string_view ASSET_SCHEME = "velmora";

// Sent with every response of the asset scheme. The page's own origin for scripts and the
// rest, images also from data: addresses and the asset scheme, inline styles for the styles
// the elements insert, and connections only to the origin: no device address is reachable.
inline constexpr std::string_view CONTENT_SECURITY_POLICY =
    "default-src 'self'; img-src 'self' data: velmora:; style-src 'self' 'unsafe-inline'; "
    "connect-src 'self'";

struct AssetResponse {
  int status = 404;
  std::string_view reason = "Not Found";
  std::string_view contentType = "text/plain; charset=utf-8";
  std::vector<std::uint8_t> body;
};

// Answers a request for `path` (the address's path, "/" meaning the start page) from the
// embedded files only: the file decompressed with its content type, or 404 for anything the
// table does not hold. Nothing is ever read from disk.
[[nodiscard]] AssetResponse answerAssetRequest(std::string_view path);

// Whether `path` names the start page.
[[nodiscard]] bool isStartPage(std::string_view path);

// The id of the start page's data block that carries the views' first states.
inline constexpr std::string_view START_STATES_ID = "start-states";

// The start page with the views' first states (a JSON object keyed by view name) in a data block
// at the end of its head, which the page script reads before its first render: the first paint
// then needs no round trip to the core. The block is JSON, never run as script. Every "<" of
// the JSON is written as its \u003c escape, so that no text inside a state (a device's name)
// can end the block or start markup. A page without a head end is returned as it stands.
[[nodiscard]] std::vector<std::uint8_t> withStartStates(std::vector<std::uint8_t> page,
                                                        std::string_view statesJson);

}  // namespace velmora::shell
