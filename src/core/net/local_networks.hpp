#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/net/interface_address.hpp"
#include "core/net/local_network.hpp"

namespace velmora::net {

// The machine's networks from an enumeration, in its order: every IPv4 address of an interface
// that is up, except loopback (127.0.0.0/8) and link-local (169.254.0.0/16) addresses. Nothing
// is sorted or merged.
[[nodiscard]] std::vector<LocalNetwork> selectLocalNetworks(
    std::span<const InterfaceAddress> addresses);

// The compact JSON array of the records, members in the order interface, ip, netmask, prefixLen,
// e.g. [{"interface":"eth0","ip":"192.168.1.23","netmask":"255.255.255.0","prefixLen":24}].
// Non-ASCII text is written as UTF-8; invalid UTF-8 in a name becomes U+FFFD.
[[nodiscard]] std::string localNetworksToJson(std::span<const LocalNetwork> networks);

}  // namespace velmora::net
