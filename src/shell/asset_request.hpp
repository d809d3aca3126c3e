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

}  // namespace velmora::shell
