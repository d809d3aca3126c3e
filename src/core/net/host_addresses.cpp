#include "core/net/host_addresses.hpp"

#include "core/net/ipv4.hpp"

namespace velmora::net {

std::uint64_t hostCount(int prefixLen) {
  if (prefixLen < 0 || prefixLen > 32) return 0;
  const int hostBits = 32 - prefixLen;
  if (hostBits < 2) return 0;
  return (std::uint64_t{1} << hostBits) - 2;
}

std::vector<Ipv4Address> hostAddresses(std::string_view network, int prefixLen,
                                       std::uint64_t limit) {
  const auto address = parseIpv4(network);
  const std::uint64_t count = hostCount(prefixLen);
  if (!address || count == 0 || count > limit) return {};

  // With at least two host bits, base + count is the range's last address minus one, so the
  // sum never leaves 32 bits.
  const Ipv4Address base = maskIpv4(*address, prefixLen);
  std::vector<Ipv4Address> hosts;
  hosts.reserve(static_cast<std::size_t>(count));
  for (std::uint64_t offset = 1; offset <= count; ++offset) {
    hosts.push_back(base + static_cast<Ipv4Address>(offset));
  }
  return hosts;
}

}  // namespace velmora::net
