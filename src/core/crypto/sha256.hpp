#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace velmora::crypto {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The SHA-256 digest of the bytes of `data`, computed by the system's maintained crypto library
// (libcrypto on Linux, CNG on Windows).
[[nodiscard]] Sha256Digest sha256(std::string_view data);

// Two lower-case hexadecimal digits per byte, in order.
[[nodiscard]] std::string toLowerHex(std::span<const std::uint8_t> bytes);

}  // namespace velmora::crypto
