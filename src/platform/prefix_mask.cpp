/*
 * Builds IPv4 masks from prefix lengths and finds the mask for an address; where prefixes overlap,
 * their order in the list decides, not their length.
 */
#include "platform/prefix_mask.hpp"

namespace velmora::platform {

namespace {

constexpr net::Ipv4Address LINK_LOCAL_NETWORK = 0xA9FE0000u;  // 169.254.0.0/16

bool isLinkLocal(net::Ipv4Address address) { return (address & 0xFFFF0000u) == LINK_LOCAL_NETWORK; }

}  // namespace

net::Ipv4Address maskFromLength(unsigned length) noexcept {
  // A shift by the full 32 bits would be undefined, so length 0 is answered before it.
  if (length == 0) return 0;
  if (length >= 32) return 0xFFFFFFFFu;
  // Length 24 shifts by 8 and gives 0xFFFFFF00.
  return ~net::Ipv4Address{0} << (32 - length);
}

net::Ipv4Address maskOfContainingPrefix(net::Ipv4Address address,
                                        std::span<const Ipv4Prefix> prefixes) noexcept {
  for (const Ipv4Prefix& prefix : prefixes) {
    if (prefix.length > 32 || isLinkLocal(prefix.network)) continue;
    const net::Ipv4Address mask = maskFromLength(prefix.length);
    if ((address & mask) == (prefix.network & mask)) return mask;
  }
  return 0;
}

}  // namespace velmora::platform
