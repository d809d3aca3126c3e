#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/net/ipv4.hpp"
#include "core/net/local_network.hpp"

namespace velmora::platform {

// One address of one network interface, as the operating system's enumeration reports it,
// before the listing rules decide whether it is shown.
struct InterfaceAddress {
  std::string name;                      // the interface's display name, valid UTF-8
  bool up = false;                       // the interface is up and its link is running
  std::optional<net::Ipv4Address> ipv4;  // empty for an address of any other family
  net::Ipv4Address netmask = 0;
  std::uint8_t prefixLen = 0;

  friend bool operator==(const InterfaceAddress&, const InterfaceAddress&) = default;
};

// The records of the IPv4 addresses of interfaces that are up, leaving out loopback
// (127.0.0.0/8) and link-local (169.254.0.0/16) addresses, in the enumeration's order.
[[nodiscard]] std::vector<net::LocalNetwork> keepListedAddresses(
    std::span<const InterfaceAddress> addresses);

}  // namespace velmora::platform
