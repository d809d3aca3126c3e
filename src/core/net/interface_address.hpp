#pragma once

#include <cstdint>
#include <string>

#include "core/net/ipv4.hpp"

namespace velmora::net {

enum class AddressFamily { Ipv4, Ipv6, Other };

enum class InterfaceStatus { Up, NotUp };

// One address of one network interface, as a platform's enumeration reports it, before any rule
// decides whether it is listed. The address fields are meaningful only for the IPv4 family.
struct InterfaceAddress {
  std::string interfaceName;  // the display name the system shows in its network settings
  InterfaceStatus status = InterfaceStatus::NotUp;
  AddressFamily family = AddressFamily::Other;
  Ipv4Address address = 0;
  Ipv4Address netmask = 0;
  std::uint8_t prefixLen = 0;

  friend bool operator==(const InterfaceAddress&, const InterfaceAddress&) = default;
};

}  // namespace velmora::net
