#include <openssl/evp.h>

#include <stdexcept>

#include "core/crypto/sha256.hpp"

namespace velmora::crypto {

Sha256Digest sha256(std::string_view data) {
  Sha256Digest digest{};
  unsigned int length = 0;
  // EVP_Digest fails only when the library cannot run at all (no memory, a broken provider);
  // a digest that silently came out empty would sign requests wrongly, so that is a fault.
  if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != digest.size()) {
    throw std::runtime_error("SHA-256 is not available from libcrypto");
  }
  return digest;
}

}  // namespace velmora::crypto
