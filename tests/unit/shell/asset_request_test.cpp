#include "shell/asset_request.hpp"

#include <gtest/gtest.h>

#include <string>

#include "assets/embedded_asset.hpp"

namespace velmora::shell {
namespace {

std::string text(const AssetResponse& response) {
  return {response.body.begin(), response.body.end()};
}

TEST(AssetRequest, ServesTheStartPageAndEveryEmbeddedFileDecompressed) {
  const auto start = answerAssetRequest("/");
  EXPECT_EQ(start.status, 200);
  EXPECT_EQ(start.contentType, "text/html; charset=utf-8");
  EXPECT_NE(text(start).find("<app-root></app-root>"), std::string::npos);
  EXPECT_EQ(text(answerAssetRequest("/index.html")), text(start));

  for (const auto& asset : assets::embeddedAssets()) {
    SCOPED_TRACE(std::string(asset.path));
    const auto response = answerAssetRequest(asset.path);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.contentType, asset.contentType);
    EXPECT_EQ(response.body.size(), asset.originalSize);
  }
}

TEST(AssetRequest, AnythingOutsideTheTableIsMissingAndNeverReadFromDisk) {
  for (const char* path : {"/missing.js", "/../../etc/passwd", "/etc/passwd", "/index.html/",
                           "/INDEX.HTML", "//index.html", "/assets/", "/assets/icons"}) {
    SCOPED_TRACE(path);
    const auto response = answerAssetRequest(path);
    EXPECT_EQ(response.status, 404);
    EXPECT_TRUE(response.body.empty());
  }
}

TEST(AssetRequest, ThePolicyAllowsNothingBeyondTheOrigin) {
  EXPECT_EQ(CONTENT_SECURITY_POLICY,
            "default-src 'self'; img-src 'self' data: velmora:; style-src 'self' 'unsafe-inline'; "
            "connect-src 'self'");
}

}  // namespace
}  // namespace velmora::shell
