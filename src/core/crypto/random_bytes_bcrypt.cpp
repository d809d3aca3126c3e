#include "core/crypto/random_bytes.hpp"

#include <windows.h>
// CNG's declarations need the base types above.
#include <bcrypt.h>

#include <algorithm>

namespace velmora::crypto {

bool fillRandomBytes(std::span<std::uint8_t> out) {
  // The system's preferred generator, with no algorithm handle to open or keep.
  while (!out.empty()) {
    const auto chunk = static_cast<ULONG>(std::min<std::size_t>(out.size(), 1U << 30));
    if (!BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, out.data(), chunk,
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
      return false;
    }
    out = out.subspan(chunk);
  }
  return true;
}

}  // namespace velmora::crypto
