#include "shell/asset_request.hpp"

#include "assets/embedded_asset.hpp"

namespace velmora::shell {

AssetResponse answerAssetRequest(std::string_view path) {
  const auto* asset = assets::findAsset(path == "/" || path.empty() ? "/index.html" : path);
  if (asset == nullptr) {
    return {};
  }
  auto bytes = assets::decompress(*asset);
  if (!bytes) {
    AssetResponse failure;
    failure.status = 500;
    failure.reason = "Internal Server Error";
    return failure;
  }
  return {
      .status = 200, .reason = "OK", .contentType = asset->contentType, .body = std::move(*bytes)};
}

}  // namespace velmora::shell
