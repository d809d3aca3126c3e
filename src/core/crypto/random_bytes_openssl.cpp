/*
 * Fills the span with one RAND_bytes call, whose int length caps a request at INT_MAX bytes.
 */
#include <openssl/rand.h>

#include <climits>

#include "core/crypto/random_bytes.hpp"

namespace velmora::crypto {

bool fillRandomBytes(std::span<std::uint8_t> out) {
  if (out.size() > static_cast<std::size_t>(INT_MAX)) return false;
  return RAND_bytes(out.data(), static_cast<int>(out.size())) == 1;
}

}  // namespace velmora::crypto
