#pragma once

#include <cstdint>
#include <string>

namespace velmora::net {

// One IPv4 address of a network interface that is up, as the network listing reports it.
struct LocalNetwork {
  std::string interface;  // display name of the interface
  std::string ip;         // dotted decimal, e.g. 192.168.1.23
  std::string netmask;    // dotted decimal, e.g. 255.255.255.0
  std::uint8_t prefixLen = 0;

  friend bool operator==(const LocalNetwork&, const LocalNetwork&) = default;
};

}  // namespace velmora::net
