#pragma once

#include <optional>
#include <string>

namespace velmora::auth {

// A fresh client nonce for a Digest answer: 16 bytes from the system's cryptographic random
// source as 32 lower-case hexadecimal digits; none when that source fails.
[[nodiscard]] std::optional<std::string> newClientNonce();

}  // namespace velmora::auth
