#pragma once

#include <cstdint>
#include <span>

namespace velmora::crypto {

// Fills `out` from the system's cryptographic random source; false when it fails.
[[nodiscard]] bool fillRandomBytes(std::span<std::uint8_t> out);

}  // namespace velmora::crypto
