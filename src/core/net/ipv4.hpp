#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::net {

// An IPv4 address as an unsigned 32-bit value, the first octet in the most significant byte.
using Ipv4Address = std::uint32_t;

// Reads exactly four dot-separated pieces of one to three ASCII digits, each at most 255.
// Leading zeros are decimal ("010" is ten); nothing is trimmed.
[[nodiscard]] std::optional<Ipv4Address> parseIpv4(std::string_view text);

// Dotted decimal without leading zeros.
[[nodiscard]] std::string formatIpv4(Ipv4Address address);

}  // namespace velmora::net
