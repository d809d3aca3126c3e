/*
 * Checks how the shell answers requests for the embedded files, and what the start page carries.
 * The tests ask answerAssetRequest for a path and look at status, type and body. The served start
 * page is also the input for withStartStates, which puts a JSON block into it. The policy constant
 * and the window background are compared with what the page and the stylesheet really contain, so
 * that values kept in two places cannot drift apart unnoticed.
 */
#include "shell/asset_request.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "assets/embedded_asset.hpp"
#include "core/app/color_scheme.hpp"

namespace velmora::shell {
namespace {

std::string text(const AssetResponse& response) {
  return {response.body.begin(), response.body.end()};
}

std::string text(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// The text between the start-states block's opening tag and the first "</script>" after it,
// which is where an HTML parser ends the block.
std::string startStatesBlock(const std::string& page) {
  const std::string open = "<script type=\"application/json\" id=\"start-states\">";
  const auto start = page.find(open);
  if (start == std::string::npos) return {};
  const auto from = start + open.size();
  // If the closing tag is missing, find gives npos and the length still reaches past the end, so
  // substr takes the rest of the page.
  return page.substr(from, page.find("</script>", from) - from);
}

std::string cssHex(app::RgbColor colour) {
  // Room for '#', six digits and the final null. The digits are padded and in lower case: 10, 0,
  // 255 gives "#0a00ff".
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
  return hex;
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
    // Compares with the size before packing, so a body passed on still packed would show.
    EXPECT_EQ(response.body.size(), asset.originalSize);
  }
}

TEST(AssetRequest, AnythingOutsideTheTableIsMissingAndNeverReadFromDisk) {
  // A path must match an entry exactly: another case, a second slash or a slash at the end is
  // already a miss, and a folder is no entry.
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

TEST(AssetRequest, TheStartPageCarriesThePolicyItselfBeforeAnythingItLoads) {
  // The first start page is loaded without the scheme's headers: its own policy must be the same.
  const std::string page = text(answerAssetRequest("/"));
  const std::string meta = "http-equiv=\"Content-Security-Policy\"";
  const std::string content = "content=\"" + std::string(CONTENT_SECURITY_POLICY) + "\"";
  const auto metaAt = page.find(meta);
  ASSERT_NE(metaAt, std::string::npos);
  EXPECT_EQ(page.find(meta, metaAt + 1), std::string::npos);
  const auto contentAt = page.find(content, metaAt);
  ASSERT_NE(contentAt, std::string::npos);
  // The content has to lie before the first '>' after the attribute, that is, in the same tag and
  // not in a later one.
  EXPECT_LT(contentAt, page.find('>', metaAt));
  for (const char* loader : {"<link", "<script"}) {
    SCOPED_TRACE(loader);
    // A policy in a meta tag does not cover what comes before it. A page without such a loader
    // passes too, as find then gives npos, the largest value.
    EXPECT_LT(contentAt, page.find(loader));
  }
}

TEST(AssetRequest, TheStartPageCarriesTheStatesAsJsonThatNoTextCanBreakOutOf) {
  const std::string page = text(answerAssetRequest("/"));
  struct Case {
    std::string_view name;
    nlohmann::json states;
  };
  const Case cases[] = {
      {"plain", {{"root", {{"lang", "en"}, {"tabs", nlohmann::json::array()}}}}},
      {"a device named to end the block",
       {{"project", {{"name", "</script><script>alert(1)</script>"}}}}},
      {"a comment opener that would change where the block ends",
       {{"project", {{"name", "<!--<script>"}}}}},
      {"markup characters and a backslash", {{"discovery", {{"hint", "a\\<b> & 'c' \"d\""}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto json = c.states.dump();
    const auto served = text(withStartStates(bytes(page), json));
    const auto block = startStatesBlock(served);
    // Without '<' neither "</script>" nor "<!--" can occur in the block. Left as it is, the name
    // in the second row would end the block inside the string, and the rest would be read as
    // markup.
    EXPECT_EQ(block.find('<'), std::string::npos);
    // The replacement for '<' has to be one that JSON itself undoes, since the parsed block must
    // equal the states.
    EXPECT_EQ(nlohmann::json::parse(block), c.states);
    // The block sits at the end of the head; the rest of the page is unchanged.
    const auto blockStart = served.find("<script type=\"application/json\"");
    const auto blockEnd = served.find("</head>");
    ASSERT_LT(blockStart, blockEnd);
    EXPECT_EQ(served.substr(0, blockStart) + served.substr(blockEnd), page);
  }
  // A page without a head is left as it stands.
  EXPECT_EQ(text(withStartStates(bytes("<p>no head</p>"), "{}")), "<p>no head</p>");
}

TEST(AssetRequest, TheWindowBackgroundIsTheStylesheetsPageBackgroundInBothSchemes) {
  const auto sheet = std::find_if(assets::embeddedAssets().begin(), assets::embeddedAssets().end(),
                                  [](const auto& asset) { return asset.path.starts_with("/styles-"); });
  ASSERT_NE(sheet, assets::embeddedAssets().end());
  const auto css = text(answerAssetRequest(sheet->path));
  std::string compact;
  // Drops blanks and line ends, so "--bg: #ffffff" and "--bg:#ffffff" are found alike, whether the
  // sheet is minified or not.
  std::copy_if(css.begin(), css.end(), std::back_inserter(compact),
               [](char c) { return c != ' ' && c != '\n'; });
  const auto dark = compact.find("prefers-color-scheme:dark");
  ASSERT_NE(dark, std::string::npos);
  const auto light = "--bg:" + cssHex(app::pageBackground(app::ColorScheme::Light));
  const auto darkBg = "--bg:" + cssHex(app::pageBackground(app::ColorScheme::Dark));
  // The light value must stand before the dark query. A missing one fails too, since npos is not
  // less than dark.
  EXPECT_LT(compact.find(light), dark) << compact;
  // The search starts at the dark query, so a match further up does not count.
  EXPECT_NE(compact.find(darkBg, dark), std::string::npos) << compact;
}

}  // namespace
}  // namespace velmora::shell
