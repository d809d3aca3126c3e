/*
 * Lists this computer's networks on Linux. listLocalNetworks() walks the linked list from
 * getifaddrs(), turns each entry into a system-independent record, and leaves the choice of which
 * to list to net::selectLocalNetworks().
 */
#include "platform/local_networks.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <memory>

#include "core/net/interface_address.hpp"
#include "core/net/local_networks.hpp"
#include "platform/os_error.hpp"
#include "platform/text_encoding.hpp"

namespace velmora::platform {

namespace {

struct FreeInterfaceList {
  void operator()(ifaddrs* list) const noexcept { freeifaddrs(list); }
};

std::optional<net::Ipv4Address> ipv4Of(const sockaddr* address) {
  // getifaddrs() may report an interface without an address or netmask, so null is an ordinary
  // case here.
  if (address == nullptr || address->sa_family != AF_INET) return std::nullopt;
  sockaddr_in inet{};
  std::memcpy(&inet, address, sizeof inet);
  return ntohl(inet.sin_addr.s_addr);
}

// A cable that is unplugged leaves the interface administratively up but not running, and its
// addresses are then of no use for reaching devices.
bool isUp(unsigned flags) { return (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0; }

net::InterfaceAddress toInterfaceAddress(const ifaddrs& entry) {
  net::InterfaceAddress address;
  // Linux interface names are arbitrary bytes; the listing promises UTF-8.
  address.interfaceName = repairUtf8(entry.ifa_name != nullptr ? entry.ifa_name : "");
  address.status = isUp(entry.ifa_flags) ? net::InterfaceStatus::Up : net::InterfaceStatus::NotUp;
  const auto ipv4 = ipv4Of(entry.ifa_addr);
  address.family = ipv4 ? net::AddressFamily::Ipv4 : net::AddressFamily::Other;
  if (ipv4) {
    address.address = *ipv4;
    address.netmask = ipv4Of(entry.ifa_netmask).value_or(0);
    address.prefixLen = static_cast<std::uint8_t>(std::popcount(address.netmask));
  }
  return address;
}

}  // namespace

net::LocalNetworksResult listLocalNetworks() {
  ifaddrs* raw = nullptr;
  // errno is read right after the failed call, before another call can change it.
  if (getifaddrs(&raw) != 0) return net::ListingFailure{osErrorText(errno)};
  // From here on the list is freed on every way out, also when an exception is thrown.
  const std::unique_ptr<ifaddrs, FreeInterfaceList> list(raw);

  std::vector<net::InterfaceAddress> addresses;
  for (const ifaddrs* entry = list.get(); entry != nullptr; entry = entry->ifa_next) {
    addresses.push_back(toInterfaceAddress(*entry));
  }
  return net::selectLocalNetworks(addresses);
}

}  // namespace velmora::platform
