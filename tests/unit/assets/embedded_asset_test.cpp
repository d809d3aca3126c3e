/*
 * Compares the table of files compiled into the program with the built web files on disk, and
 * checks how assets are looked up and unpacked. Most tests take the same path: find an asset by
 * its path, decompress it, then examine the bytes. Small readers for big-endian and little-endian
 * numbers pick the fields out of PNG and ICO images. The only state the tests share is the
 * read-only asset table, so they can run in any order.
 */
#include "assets/embedded_asset.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::assets {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that can't be opened yields no bytes; the test that compares contents requires a
// non-empty asset, so a missing file can't pass as equal.
Bytes readBuiltFile(std::string_view path) {
  // The asset paths start with a slash, so they are appended to the directory as they are. Binary
  // mode keeps line ends from being translated on platforms that do so.
  std::ifstream in(std::string(VELMORA_WEB_DIST) + std::string(path), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// The one asset whose path starts with `prefix` and ends with `suffix`.
const EmbeddedAsset* findHashed(std::string_view prefix, std::string_view suffix) {
  // Returns null both for no match and for a second match, so an old hashed build left beside the
  // new one fails the caller's null check. An empty suffix fits every path.
  const EmbeddedAsset* match = nullptr;
  for (const auto& asset : embeddedAssets()) {
    if (asset.path.starts_with(prefix) && asset.path.ends_with(suffix)) {
      if (match != nullptr) {
        return nullptr;
      }
      match = &asset;
    }
  }
  return match;
}

// Each byte is widened before the shift, since a byte of 0x80 or more shifted by 24 would not fit
// a signed int. Bytes 00 00 00 b4 give 180; at() throws if the data ends too early.
std::uint32_t bigEndian32(const Bytes& bytes, std::size_t at) {
  return (std::uint32_t{bytes.at(at)} << 24) | (std::uint32_t{bytes.at(at + 1)} << 16) |
         (std::uint32_t{bytes.at(at + 2)} << 8) | std::uint32_t{bytes.at(at + 3)};
}

// Starts at the highest byte and shifts it up as lower ones follow: 10 00 with width 2 gives 0,
// then 16. The width may be 4 at most, as the result has 32 bits.
std::uint32_t littleEndian(const Bytes& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) {
    value = (value << 8) | bytes.at(at + static_cast<std::size_t>(i));
  }
  return value;
}

// The length is tested first, so that comparing the signature can't run past the end and the size
// fields in bytes 16 to 23 are there for the caller to read.
bool isPng(const Bytes& bytes) {
  static constexpr std::uint8_t SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return bytes.size() > 24 && std::equal(std::begin(SIGNATURE), std::end(SIGNATURE), bytes.begin());
}

// A fixed name stands whole in prefix with an empty suffix; a hashed name is split around its
// hash.
struct ExpectedAsset {
  std::string_view prefix;  // the whole path, or the part before a content hash
  std::string_view suffix;
  std::string_view contentType;
};

// The order is free, but the number of rows must equal the number of embedded files, so a file
// added to the page needs a row here.
constexpr ExpectedAsset EXPECTED_ASSETS[] = {
    {"/index.html", "", "text/html; charset=utf-8"},
    {"/main-", ".js", "text/javascript; charset=utf-8"},
    {"/styles-", ".css", "text/css; charset=utf-8"},
    {"/favicon.ico", "", "image/x-icon"},
    {"/assets/icons/favicon.svg", "", "image/svg+xml"},
    {"/assets/icons/favicon-16.png", "", "image/png"},
    {"/assets/icons/favicon-32.png", "", "image/png"},
    {"/assets/icons/favicon-48.png", "", "image/png"},
    {"/assets/icons/favicon-64.png", "", "image/png"},
    {"/assets/icons/apple-touch-icon.png", "", "image/png"},
    {"/assets/icons/icon-192.png", "", "image/png"},
    {"/assets/icons/icon-512.png", "", "image/png"},
    {"/assets/devices/README.md", "", "text/markdown; charset=utf-8"},
};

TEST(EmbeddedAssets, HoldExactlyThePagesFilesWithTheirTypesAndBytes) {
  // With equal counts, and each row finding its own single asset below, no unlisted file can be in
  // the table.
  ASSERT_EQ(embeddedAssets().size(), std::size(EXPECTED_ASSETS));
  for (const auto& expected : EXPECTED_ASSETS) {
    SCOPED_TRACE(expected.prefix);
    const auto* asset = findHashed(expected.prefix, expected.suffix);
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->contentType, expected.contentType);
    // Compares addresses: the lookup must return the entry of the table itself, not an equal one.
    EXPECT_EQ(findAsset(asset->path), asset);
    const auto bytes = decompress(*asset);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_FALSE(bytes->empty());
    EXPECT_EQ(*bytes, readBuiltFile(asset->path));
  }
}

TEST(EmbeddedAssets, StartPageNamesTheEmbeddedScriptAndSheet) {
  const auto* page = findAsset("/index.html");
  ASSERT_NE(page, nullptr);
  const auto html = text(decompress(*page).value());
  for (const auto* asset : {findHashed("/main-", ".js"), findHashed("/styles-", ".css")}) {
    ASSERT_NE(asset, nullptr);
    SCOPED_TRACE(asset->path);
    // The hash has 8 characters. A script path has 6 + 8 + 3 = 17; a sheet path has 3 more, two
    // for the longer name and one for the longer ending.
    EXPECT_EQ(asset->path.size(),
              std::string_view("/main-").size() + 8 + 3 + (asset->path.ends_with(".css") ? 3 : 0));
    // The page names its files without the leading slash, so that is cut off; the quotes make sure
    // that the whole name matches.
    EXPECT_NE(html.find('"' + std::string(asset->path.substr(1)) + '"'), std::string::npos);
  }
  EXPECT_NE(html.find("<html lang=\"de\">"), std::string::npos);
  EXPECT_NE(html.find("<app-root></app-root>"), std::string::npos);
}

TEST(EmbeddedAssets, PngIconsHaveTheirPixelSizes) {
  struct Case {
    std::string_view path;
    std::uint32_t size;
  };
  constexpr Case CASES[] = {
      {"/assets/icons/favicon-16.png", 16},        {"/assets/icons/favicon-32.png", 32},
      {"/assets/icons/favicon-48.png", 48},        {"/assets/icons/favicon-64.png", 64},
      {"/assets/icons/apple-touch-icon.png", 180}, {"/assets/icons/icon-192.png", 192},
      {"/assets/icons/icon-512.png", 512},
  };
  for (const auto& [path, size] : CASES) {
    SCOPED_TRACE(path);
    const auto bytes = decompress(*findAsset(path)).value();
    // A PNG has 8 signature bytes, then 4 for the chunk length and 4 for the chunk type, which
    // puts the width at byte 16 and the height at byte 20.
    ASSERT_TRUE(isPng(bytes));
    EXPECT_EQ(bigEndian32(bytes, 16), size);  // IHDR width
    EXPECT_EQ(bigEndian32(bytes, 20), size);  // IHDR height
  }
}

TEST(EmbeddedAssets, FaviconIcoHoldsFourImagesOf32Bits) {
  const auto ico = decompress(*findAsset("/favicon.ico")).value();
  // The header takes 6 bytes: a zero, the type 1 for icons, and the number of images, each two
  // bytes wide.
  ASSERT_GE(ico.size(), 6u);
  EXPECT_EQ(littleEndian(ico, 0, 2), 0u);
  EXPECT_EQ(littleEndian(ico, 2, 2), 1u);
  ASSERT_EQ(littleEndian(ico, 4, 2), 4u);
  constexpr std::uint32_t SIZES[] = {16, 24, 32, 48};
  for (std::size_t i = 0; i < std::size(SIZES); ++i) {
    SCOPED_TRACE(SIZES[i]);
    // The directory entries follow the header, 16 bytes each, so the third one starts at 6 + 32 =
    // 38.
    const std::size_t entry = 6 + 16 * i;
    EXPECT_EQ(ico.at(entry), SIZES[i]);
    EXPECT_EQ(ico.at(entry + 1), SIZES[i]);
    EXPECT_EQ(littleEndian(ico, entry + 6, 2), 32u);
    const auto length = littleEndian(ico, entry + 8, 4);
    const auto offset = littleEndian(ico, entry + 12, 4);
    // Widened before adding, so that on a 64-bit platform a huge offset plus length can't wrap
    // around and pass the bound that the copy below relies on.
    ASSERT_LE(std::size_t{offset} + length, ico.size());
    const Bytes image(ico.begin() + offset, ico.begin() + offset + length);
    ASSERT_TRUE(isPng(image));
    EXPECT_EQ(bigEndian32(image, 16), SIZES[i]);
  }
}

// The lookup neither folds case nor resolves "..", cuts off a query or falls back to the start
// page; a path has to match byte for byte.
TEST(EmbeddedAssets, LookupIsExact) {
  ASSERT_NE(findAsset("/index.html"), nullptr);
  for (const std::string_view path :
       {"", "/", "index.html", "/INDEX.HTML", "/index.html/", "/index.htm", "/assets",
        "/assets/icons/", "/../index.html", "/index.html?x=1"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(findAsset(path), nullptr);
  }
  const auto table = embeddedAssets();
  EXPECT_TRUE(std::is_sorted(table.begin(), table.end(),
                             [](const auto& a, const auto& b) { return a.path < b.path; }));
}

// Each case alters one thing in an otherwise good asset. The stored size must fit exactly: one
// byte too few or too many also gives no result.
TEST(EmbeddedAssets, DamagedDataDecompressesToNothing) {
  const auto& page = *findAsset("/index.html");
  const Bytes garbage(64, 0xa5);
  struct Case {
    std::string_view name;
    EmbeddedAsset asset;
  };
  const Case CASES[] = {
      {"garbage", {page.path, page.contentType, garbage, page.originalSize}},
      {"empty", {page.path, page.contentType, {}, page.originalSize}},
      {"truncated",
       {page.path, page.contentType, page.compressed.first(page.compressed.size() / 2),
        page.originalSize}},
      {"size too small", {page.path, page.contentType, page.compressed, page.originalSize - 1}},
      {"size too large", {page.path, page.contentType, page.compressed, page.originalSize + 1}},
  };
  for (const auto& [name, asset] : CASES) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(decompress(asset).has_value());
  }
}

}  // namespace
}  // namespace velmora::assets
