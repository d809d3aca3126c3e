#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "core/crypto/random_bytes.hpp"
#include "core/crypto/sha256.hpp"

namespace velmora::crypto {
namespace {

TEST(Sha256, GivesTheStandardDigests) {
  struct Case {
    std::string input;
    const char* digest;  // lower-case hexadecimal
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // Two blocks: the padding spills over into a second one.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      // Bytes that are not text, a zero among them, count as they are.
      {std::string("\0\xff", 2), "06eb7d6a69ee19e5fbdf749018d3d2abfa04bcbd1365db312eb86dc7169389b8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(toLowerHex(sha256(c.input)), c.digest);
  }
}

TEST(LowerHex, WritesTwoDigitsPerByte) {
  const std::array<std::uint8_t, 5> bytes{0x00, 0x09, 0xA0, 0xFF, 0x5c};
  EXPECT_EQ(toLowerHex(bytes), "0009a0ff5c");
  EXPECT_EQ(toLowerHex({}), "");
}

TEST(RandomBytes, FillsTheWholeBufferWithFreshBytes) {
  std::array<std::uint8_t, 64> first{};
  std::array<std::uint8_t, 64> second{};
  ASSERT_TRUE(fillRandomBytes(first));
  ASSERT_TRUE(fillRandomBytes(second));
  // 64 zero bytes, or the same 64 bytes twice, from a working source is beyond any chance.
  EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](std::uint8_t b) { return b != 0; }));
  EXPECT_NE(first, second);
  // The last byte is filled too, not only a prefix.
  std::array<std::uint8_t, 4096> large{};
  ASSERT_TRUE(fillRandomBytes(large));
  EXPECT_TRUE(std::any_of(large.end() - 16, large.end(), [](std::uint8_t b) { return b != 0; }));
}

TEST(RandomBytes, AnEmptyBufferSucceeds) { EXPECT_TRUE(fillRandomBytes({})); }

}  // namespace
}  // namespace velmora::crypto
