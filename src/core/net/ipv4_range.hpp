#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/net/local_network.hpp"

namespace velmora::net {

// A block of IPv4 addresses: `network` is normally the dotted first address with every host bit
// zero, `prefixLen` 0 to 32. Its text form is network/prefixLen, e.g. 192.168.1.0/24.
struct Ipv4Range {
  std::string network;
  int prefixLen = 0;

  friend bool operator==(const Ipv4Range&, const Ipv4Range&) = default;
};

// Reads a range as the user typed it: white space at both ends is ignored, the prefix is one or
// two ASCII digits up to 32 and defaults to 24 when there is no "/", and host bits typed in the
// address are dropped (192.168.1.77 gives 192.168.1.0/24).
[[nodiscard]] std::optional<Ipv4Range> parseRange(std::string_view text);

// network/prefixLen.
[[nodiscard]] std::string formatRange(const Ipv4Range& range);

// The range of a machine's network: its address masked to its prefix length. An address that
// does not parse is kept as it stands.
[[nodiscard]] Ipv4Range networkOf(const LocalNetwork& local);

// True when the range lies wholly inside 10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/16 or
// 100.64.0.0/10.
[[nodiscard]] bool isPrivateRange(const Ipv4Range& range);

// True when the range equals one of the machine's networks or lies within one.
[[nodiscard]] bool isInsideLocalNetwork(const Ipv4Range& range,
                                        std::span<const LocalNetwork> networks);

}  // namespace velmora::net
