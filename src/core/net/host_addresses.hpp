#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/net/ipv4.hpp"

namespace velmora::net {

// The most host addresses a range may have to be scanned or listed. A /22 (1022 hosts) is the
// largest range within it; a /21 already has 2046.
inline constexpr std::uint64_t HOST_LIMIT = 1024;

// The number of host addresses of a range with this prefix length: 2^(32 - prefixLen) - 2, the
// range's first and last address not counted; 0 for /31, /32 and any length outside 0..32.
[[nodiscard]] std::uint64_t hostCount(int prefixLen);

// Every host address of the range in ascending order, its first and last address left out.
// Host bits in the network text are ignored. The list is empty when the text is not an address or
// the range has no hosts or more than the limit.
[[nodiscard]] std::vector<Ipv4Address> hostAddresses(std::string_view network, int prefixLen,
                                                     std::uint64_t limit = HOST_LIMIT);

}  // namespace velmora::net
