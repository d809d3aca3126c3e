#include "core/crypto/sha256.hpp"

#include <windows.h>
// CNG's declarations need the base types above.
#include <bcrypt.h>

#include <limits>
#include <stdexcept>

namespace velmora::crypto {

namespace {

// Opening an algorithm provider is the costly step of a hash, so the provider is opened once
// and kept for the life of the process; a provider handle may be used from any thread.
BCRYPT_ALG_HANDLE sha256Provider() {
  static const BCRYPT_ALG_HANDLE provider = [] {
    BCRYPT_ALG_HANDLE handle = nullptr;
    if (!BCRYPT_SUCCESS(
            ::BCryptOpenAlgorithmProvider(&handle, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
      throw std::runtime_error("SHA-256 is not available from the system's cryptography");
    }
    return handle;
  }();
  return provider;
}

}  // namespace

Sha256Digest sha256(std::string_view data) {
  if (data.size() > std::numeric_limits<ULONG>::max()) {
    throw std::length_error("SHA-256 input over 4 GiB");
  }
  Sha256Digest digest{};
  // BCryptHash takes the input through a non-const pointer but only reads it.
  auto* input = reinterpret_cast<PUCHAR>(const_cast<char*>(data.data()));
  const NTSTATUS status =
      ::BCryptHash(sha256Provider(), nullptr, 0, input, static_cast<ULONG>(data.size()),
                   digest.data(), static_cast<ULONG>(digest.size()));
  if (!BCRYPT_SUCCESS(status)) throw std::runtime_error("SHA-256 hashing failed");
  return digest;
}

}  // namespace velmora::crypto
