/*
 * Hex-encodes 16 random bytes into 32 digits; when the fill fails it returns nullopt, never the
 * zeroed array's digits.
 */
#include "core/auth/client_nonce.hpp"

#include <array>
#include <cstdint>

#include "core/crypto/random_bytes.hpp"
#include "core/crypto/sha256.hpp"

namespace velmora::auth {

std::optional<std::string> newClientNonce() {
  std::array<std::uint8_t, 16> bytes{};
  if (!crypto::fillRandomBytes(bytes)) return std::nullopt;
  return crypto::toLowerHex(bytes);
}

}  // namespace velmora::auth
