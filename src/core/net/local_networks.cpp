/*
 * Filters an interface enumeration and writes the remaining networks as JSON. Filtering works on
 * the numeric address, and only entries that pass are turned into dotted text.
 */
#include "core/net/local_networks.hpp"

#include <nlohmann/json.hpp>

namespace velmora::net {

namespace {

bool isListed(const InterfaceAddress& entry) {
  if (entry.status != InterfaceStatus::Up) return false;
  // The family is checked before the octets because the address means nothing for other families.
  if (entry.family != AddressFamily::Ipv4) return false;
  const auto firstOctet = entry.address >> 24;
  const auto firstTwoOctets = entry.address >> 16;
  if (firstOctet == 127) return false;          // loopback
  if (firstTwoOctets == 0xA9FEu) return false;  // 169.254, link-local
  return true;
}

}  // namespace

std::vector<LocalNetwork> selectLocalNetworks(std::span<const InterfaceAddress> addresses) {
  std::vector<LocalNetwork> networks;
  for (const InterfaceAddress& entry : addresses) {
    if (!isListed(entry)) continue;
    networks.push_back(LocalNetwork{entry.interfaceName, formatIpv4(entry.address),
                                    formatIpv4(entry.netmask), entry.prefixLen});
  }
  return networks;
}

std::string localNetworksToJson(std::span<const LocalNetwork> networks) {
  // ordered_json keeps the members in insertion order, which is part of the wire form.
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const LocalNetwork& local : networks) {
    // Each inner pair starts with a string, so the library builds an object here, not an array of
    // arrays.
    array.push_back({{"interface", local.interface},
                     {"ip", local.ip},
                     {"netmask", local.netmask},
                     {"prefixLen", local.prefixLen}});
  }
  // Invalid UTF-8 makes dump throw by default; the replace handler keeps one odd interface name
  // from losing the whole list.
  return array.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace velmora::net
