/*
 * Filters the enumerated interface addresses down to those worth listing and writes their numbers
 * out as text.
 */
#include "platform/interface_address.hpp"

namespace velmora::platform {

namespace {

constexpr net::Ipv4Address LOOPBACK_NETWORK = 0x7F000000u;    // 127.0.0.0/8
constexpr net::Ipv4Address LINK_LOCAL_NETWORK = 0xA9FE0000u;  // 169.254.0.0/16

bool isListed(const InterfaceAddress& address) {
  if (!address.up || !address.ipv4) return false;
  const net::Ipv4Address ip = *address.ipv4;
  return (ip & 0xFF000000u) != LOOPBACK_NETWORK && (ip & 0xFFFF0000u) != LINK_LOCAL_NETWORK;
}

}  // namespace

std::vector<net::LocalNetwork> keepListedAddresses(std::span<const InterfaceAddress> addresses) {
  std::vector<net::LocalNetwork> listed;
  for (const InterfaceAddress& address : addresses) {
    if (!isListed(address)) continue;
    // isListed() has made sure that ipv4 holds a value.
    listed.push_back({.interface = address.name,
                      .ip = net::formatIpv4(*address.ipv4),
                      .netmask = net::formatIpv4(address.netmask),
                      .prefixLen = address.prefixLen});
  }
  return listed;
}

}  // namespace velmora::platform
