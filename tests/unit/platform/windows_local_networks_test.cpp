// The Windows network listing against interfaces made for the test: windows_networks_lab sets
// them up in the network namespace in which the Windows tests run, and Wine's IP Helper reports
// them as adapters.
#include <gtest/gtest.h>

#include <variant>
#include <vector>

#include "local_network_printer.hpp"
#include "platform/local_networks.hpp"

namespace velmora::platform {
namespace {

TEST(ListLocalNetworks, ListsExactlyTheIpv4AddressesOfRunningAdapters) {
  const net::LocalNetworksResult result = listLocalNetworks();
  ASSERT_FALSE(std::holds_alternative<net::ListingFailure>(result))
      << std::get<net::ListingFailure>(result).message;
  // Loopback, link-local, IPv6 and the adapter that is down are left out; the mask comes from
  // the adapter's prefix list, the prefix length from the address.
  const std::vector<net::LocalNetwork> expected = {
      {"va", "192.168.1.23", "255.255.255.0", 24},
      {"va", "10.0.0.5", "255.0.0.0", 8},
      {"vb", "172.16.4.1", "255.240.0.0", 12},
      {"lan-\xC3\xA4", "192.168.7.1", "255.255.255.0", 24},
  };
  EXPECT_EQ(std::get<std::vector<net::LocalNetwork>>(result), expected);
}

}  // namespace
}  // namespace velmora::platform
