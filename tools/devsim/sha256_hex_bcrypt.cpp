#include <windows.h>
// CNG's declarations need the base types above.
#include <bcrypt.h>

#include <array>
#include <stdexcept>

#include "devsim/digest_fields.hpp"

namespace velmora::devsim {

// The simulator hashes with the system's library directly rather than through the core, so that
// the core's sign-in is checked against a second implementation on Windows too.
std::string sha256Hex(std::string_view text) {
  BCRYPT_ALG_HANDLE provider = nullptr;
  if (!BCRYPT_SUCCESS(
          ::BCryptOpenAlgorithmProvider(&provider, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
    throw std::runtime_error("SHA-256 is not available from the system's cryptography");
  }
  std::array<unsigned char, 32> digest{};
  // BCryptHash takes the input through a non-const pointer but only reads it.
  auto* input = reinterpret_cast<PUCHAR>(const_cast<char*>(text.data()));
  const NTSTATUS status =
      ::BCryptHash(provider, nullptr, 0, input, static_cast<ULONG>(text.size()), digest.data(),
                   static_cast<ULONG>(digest.size()));
  ::BCryptCloseAlgorithmProvider(provider, 0);
  if (!BCRYPT_SUCCESS(status)) throw std::runtime_error("SHA-256 hashing failed");
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char byte : digest) {
    hex += DIGITS[byte >> 4];
    hex += DIGITS[byte & 0x0f];
  }
  return hex;
}

}  // namespace velmora::devsim
