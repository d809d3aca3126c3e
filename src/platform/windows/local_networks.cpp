#include "platform/local_networks.hpp"

#include <winsock2.h>
#include <ws2tcpip.h>
// The IP Helper declarations need the socket types above.
#include <iphlpapi.h>

#include <cstdint>
#include <cstring>
#include <optional>

#include "core/net/interface_address.hpp"
#include "core/net/local_networks.hpp"
#include "platform/os_error.hpp"
#include "platform/prefix_mask.hpp"
#include "platform/windows/wide_text.hpp"

namespace velmora::platform {

namespace {

// All address families with the prefix lists; the lists that the listing never reads are
// skipped to keep the answer small.
constexpr ULONG ADAPTER_FLAGS = GAA_FLAG_INCLUDE_PREFIX | GAA_FLAG_SKIP_DNS_SERVER |
                                GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_ANYCAST;
constexpr ULONG FIRST_BUFFER_SIZE = 16 * 1024;
// The adapters may change between the call that reports the needed size and the next one.
constexpr int MAX_ATTEMPTS = 4;

std::optional<net::Ipv4Address> ipv4Of(const SOCKET_ADDRESS& address) {
  if (address.lpSockaddr == nullptr || address.lpSockaddr->sa_family != AF_INET ||
      address.iSockaddrLength < static_cast<INT>(sizeof(sockaddr_in))) {
    return std::nullopt;
  }
  sockaddr_in inet{};
  std::memcpy(&inet, address.lpSockaddr, sizeof inet);
  return ntohl(inet.sin_addr.s_addr);
}

std::vector<Ipv4Prefix> prefixesOf(const IP_ADAPTER_ADDRESSES& adapter) {
  std::vector<Ipv4Prefix> prefixes;
  for (const IP_ADAPTER_PREFIX* prefix = adapter.FirstPrefix; prefix != nullptr;
       prefix = prefix->Next) {
    if (const auto network = ipv4Of(prefix->Address)) {
      prefixes.push_back({.network = *network, .length = prefix->PrefixLength});
    }
  }
  return prefixes;
}

void appendAdapter(const IP_ADAPTER_ADDRESSES& adapter, std::vector<net::InterfaceAddress>& out) {
  const std::string name = adapter.FriendlyName != nullptr ? wideToUtf8(adapter.FriendlyName) : "";
  const auto status =
      adapter.OperStatus == IfOperStatusUp ? net::InterfaceStatus::Up : net::InterfaceStatus::NotUp;
  const std::vector<Ipv4Prefix> prefixes = prefixesOf(adapter);
  for (const IP_ADAPTER_UNICAST_ADDRESS* unicast = adapter.FirstUnicastAddress; unicast != nullptr;
       unicast = unicast->Next) {
    // Tentative, duplicate or deprecated addresses are not settled enough to be offered.
    if (unicast->DadState != IpDadStatePreferred) continue;
    net::InterfaceAddress address{.interfaceName = name, .status = status};
    if (const auto ipv4 = ipv4Of(unicast->Address)) {
      address.family = net::AddressFamily::Ipv4;
      address.address = *ipv4;
      address.netmask = maskOfContainingPrefix(*ipv4, prefixes);
      address.prefixLen = unicast->OnLinkPrefixLength;
    }
    out.push_back(std::move(address));
  }
}

}  // namespace

net::LocalNetworksResult listLocalNetworks() {
  ULONG size = FIRST_BUFFER_SIZE;
  for (int attempt = 0; attempt < MAX_ATTEMPTS; ++attempt) {
    // Whole 64-bit words keep the adapter records suitably aligned.
    std::vector<std::uint64_t> buffer((size + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t));
    auto* first = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data());
    const ULONG result = GetAdaptersAddresses(AF_UNSPEC, ADAPTER_FLAGS, nullptr, first, &size);
    if (result == ERROR_BUFFER_OVERFLOW) continue;
    if (result == ERROR_NO_DATA) return std::vector<net::LocalNetwork>{};
    if (result != NO_ERROR) return net::ListingFailure{osErrorText(static_cast<int>(result))};

    std::vector<net::InterfaceAddress> addresses;
    for (const IP_ADAPTER_ADDRESSES* adapter = first; adapter != nullptr; adapter = adapter->Next) {
      appendAdapter(*adapter, addresses);
    }
    return net::selectLocalNetworks(addresses);
  }
  return net::ListingFailure{osErrorText(ERROR_BUFFER_OVERFLOW)};
}

}  // namespace velmora::platform
