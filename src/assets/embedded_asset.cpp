#include "assets/embedded_asset.hpp"

#include <brotli/decode.h>

#include <algorithm>

namespace velmora::assets {

const EmbeddedAsset* findAsset(std::string_view path) {
  const auto table = embeddedAssets();
  const auto found = std::lower_bound(
      table.begin(), table.end(), path,
      [](const EmbeddedAsset& asset, std::string_view key) { return asset.path < key; });
  if (found == table.end() || found->path != path) {
    return nullptr;
  }
  return &*found;
}

std::optional<std::vector<std::uint8_t>> decompress(const EmbeddedAsset& asset) {
  // One spare byte lets a stream that decodes to more than the recorded size be told apart
  // from one that fits exactly, and keeps the buffer non-empty for an empty file.
  std::vector<std::uint8_t> bytes(asset.originalSize + 1);
  std::size_t decodedSize = bytes.size();
  const auto result = BrotliDecoderDecompress(asset.compressed.size(), asset.compressed.data(),
                                              &decodedSize, bytes.data());
  if (result != BROTLI_DECODER_RESULT_SUCCESS || decodedSize != asset.originalSize) {
    return std::nullopt;
  }
  bytes.resize(decodedSize);
  return bytes;
}

}  // namespace velmora::assets
