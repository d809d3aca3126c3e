/*
 * Computes a text's SHA-256 in one call and spells the digest in lower-case hex, high half of each
 * byte first, so 0xa7 becomes "a7".
 */
#include <openssl/evp.h>

#include <array>

#include "devsim/digest_fields.hpp"

namespace velmora::devsim {

std::string sha256Hex(std::string_view text) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string hex;
  for (unsigned int i = 0; i < length; ++i) {
    hex += DIGITS[digest[i] >> 4];
    hex += DIGITS[digest[i] & 0x0f];
  }
  return hex;
}

}  // namespace velmora::devsim
