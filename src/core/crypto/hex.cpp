/*
 * Turns bytes into hex text by looking up each half of a byte, high half first: 0xA7 gives "a7".
 */
#include <string_view>

#include "core/crypto/sha256.hpp"

namespace velmora::crypto {

std::string toLowerHex(std::span<const std::uint8_t> bytes) {
  constexpr std::string_view DIGITS = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    text += DIGITS[byte >> 4];
    text += DIGITS[byte & 0x0f];
  }
  return text;
}

}  // namespace velmora::crypto
