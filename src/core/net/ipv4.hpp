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

// The address with its host bits cleared. A prefix length of 0 clears every bit; one above 32
// is treated as 32, so that no shift is ever out of range.
[[nodiscard]] Ipv4Address maskIpv4(Ipv4Address address, int prefixLen);

// Numeric order of two dotted addresses: negative, zero or positive, the difference of the first
// octets that differ. A text that is not a dotted address sorts after every address, and two such
// texts compare bytewise, so that the order stays total on any input.
[[nodiscard]] int compareIpv4(std::string_view a, std::string_view b);

}  // namespace velmora::net
