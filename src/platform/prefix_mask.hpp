#pragma once

#include <cstdint>
#include <span>

#include "core/net/ipv4.hpp"

namespace velmora::platform {

// One entry of an adapter's IPv4 prefix list.
struct Ipv4Prefix {
  net::Ipv4Address network = 0;
  unsigned length = 0;  // as the system reports it; values above 32 make the entry unusable
};

// The mask with the given number of leading one bits; lengths above 32 give a full mask.
[[nodiscard]] net::Ipv4Address maskFromLength(unsigned length) noexcept;

// The mask of the first prefix whose network contains the address, passing over prefixes
// inside 169.254.0.0/16 and prefixes with an impossible length; 0.0.0.0 when none contains it.
[[nodiscard]] net::Ipv4Address maskOfContainingPrefix(
    net::Ipv4Address address, std::span<const Ipv4Prefix> prefixes) noexcept;

}  // namespace velmora::platform
