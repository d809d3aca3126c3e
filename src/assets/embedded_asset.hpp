#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace velmora::assets {

// One file of the built page, kept brotli-compressed inside the executable and keyed by its
// path from the root of the origin ("/index.html").
struct EmbeddedAsset {
  std::string_view path;
  std::string_view contentType;
  std::span<const std::uint8_t> compressed;
  std::size_t originalSize = 0;
};

// The whole table, sorted by path. Its definition is generated at build time from the page's
// build output.
[[nodiscard]] std::span<const EmbeddedAsset> embeddedAssets();

// The asset stored under exactly `path`, or nullptr when there is none.
[[nodiscard]] const EmbeddedAsset* findAsset(std::string_view path);

// The asset's original bytes, or nothing when its compressed bytes do not decode to exactly
// `originalSize` bytes.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> decompress(const EmbeddedAsset& asset);

}  // namespace velmora::assets
