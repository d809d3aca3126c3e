/*
 * Looks up a path in the embedded table and unpacks the match, and separately splices JSON into a
 * finished page. The two steps share no state, so a caller can fetch the page first and add the
 * states to its body afterwards.
 */
#include "shell/asset_request.hpp"

#include <algorithm>
#include <string>

#include "assets/embedded_asset.hpp"

namespace velmora::shell {
namespace {

constexpr std::string_view HEAD_END = "</head>";

std::string escapedForHtml(std::string_view json) {
  std::string escaped;
  escaped.reserve(json.size());
  for (const char c : json) {
    if (c == '<') {
      escaped += "\\u003c";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

bool isStartPage(std::string_view path) {
  return path == "/" || path.empty() || path == "/index.html";
}

AssetResponse answerAssetRequest(std::string_view path) {
  const auto* asset = assets::findAsset(isStartPage(path) ? "/index.html" : path);
  if (asset == nullptr) {
    return {};
  }
  // A file that is in the table but does not decompress gives 500, distinct from the 404 for an
  // unknown path.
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

std::vector<std::uint8_t> withStartStates(std::vector<std::uint8_t> page,
                                          std::string_view statesJson) {
  // The first match counts, so the same text earlier in the page, even in a comment, would draw
  // the block there.
  const auto headEnd = std::search(page.begin(), page.end(), HEAD_END.begin(), HEAD_END.end());
  if (headEnd == page.end()) return page;
  const std::string block = "<script type=\"application/json\" id=\"" +
                            std::string(START_STATES_ID) + "\">" + escapedForHtml(statesJson) +
                            "</script>\n  ";
  page.insert(headEnd, block.begin(), block.end());
  return page;
}

}  // namespace velmora::shell
