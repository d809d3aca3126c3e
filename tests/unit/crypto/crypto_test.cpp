#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/crypto/random_bytes.hpp"
#include "core/crypto/sha256.hpp"

namespace velmora::crypto {
namespace {

TEST(Sha256, KnownDigests) {
  struct Case {
    std::string input;
    const char* hex;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // The first step of the SHA-256 example of RFC 7616, section 3.9.1.
      {"Mufasa:http-auth@example.org:Circle of Life",
       "7987c64c30e25f1b74be53f966b49b90f2808aa92faf9a00262392d7b4794232"},
      {std::string("a\0b", 3), "59b271ae1bbcb1d31d41929817f4b16fb439eb4f31520b5ad1d5ce98920a7138"},
      // Two blocks: the padding spills over into a second one.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string("\0\xff", 2),
       "06eb7d6a69ee19e5fbdf749018d3d2abfa04bcbd1365db312eb86dc7169389b8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(toLowerHex(sha256(c.input)), c.hex);
  }
}

TEST(LowerHex, TwoDigitsPerByteInOrder) {
  const std::array<std::uint8_t, 5> bytes{0x00, 0x0f, 0xa0, 0xff, 0x42};
  EXPECT_EQ(toLowerHex(bytes), "000fa0ff42");
  EXPECT_EQ(toLowerHex(std::span<const std::uint8_t>{}), "");
}

TEST(RandomBytes, FillsTheWholeBufferDifferentlyEachTime) {
  std::array<std::uint8_t, 32> first{};
  std::array<std::uint8_t, 32> second{};
  ASSERT_TRUE(fillRandomBytes(first));
  ASSERT_TRUE(fillRandomBytes(second));
  // Two equal 256-bit draws from a working source do not happen.
  EXPECT_NE(first, second);
  EXPECT_NE(first, (std::array<std::uint8_t, 32>{}));
  // The last bytes of a large buffer are filled too, not only a prefix.
  std::array<std::uint8_t, 4096> large{};
  ASSERT_TRUE(fillRandomBytes(large));
  EXPECT_TRUE(std::any_of(large.end() - 16, large.end(), [](std::uint8_t b) { return b != 0; }));
}

TEST(RandomBytes, AnEmptyBufferSucceeds) { EXPECT_TRUE(fillRandomBytes({})); }

}  // namespace
}  // namespace velmora::crypto
