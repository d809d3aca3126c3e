/*
 * Tests the two steps that turn raw interface addresses into the JSON list of local networks.
 * Records built by hand go through selectLocalNetworks, which filters them and writes addresses as
 * dotted text, and localNetworksToJson then serialises the survivors. The serialiser is mostly
 * tested on hand-made networks, so a failure points to one step. No real interface is read, so the
 * results don't depend on the machine.
 */
#include "core/net/local_networks.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace velmora::net {
namespace {

// Both texts must be well-formed IPv4 addresses, because the parse results are dereferenced
// without a check.
InterfaceAddress ipv4(std::string name, InterfaceStatus status, std::string_view address,
                      std::string_view netmask, std::uint8_t prefixLen) {
  return InterfaceAddress{std::move(name),     status,   AddressFamily::Ipv4, *parseIpv4(address),
                          *parseIpv4(netmask), prefixLen};
}

TEST(SelectLocalNetworks, KeepsIpv4AddressesOfUpInterfacesInOrder) {
  constexpr auto up = InterfaceStatus::Up;
  const std::vector<InterfaceAddress> addresses = {
      ipv4("lo", up, "127.0.0.1", "255.0.0.0", 8),
      ipv4("lo", up, "127.255.0.1", "255.0.0.0", 8),
      ipv4("eth0", up, "192.168.1.23", "255.255.255.0", 24),
      InterfaceAddress{"eth0", up, AddressFamily::Ipv6, 0, 0, 64},
      ipv4("eth0", up, "10.0.0.5", "255.0.0.0", 8),
      ipv4("eth1", InterfaceStatus::NotUp, "192.168.7.2", "255.255.255.0", 24),
      ipv4("eth2", up, "169.254.10.20", "255.255.0.0", 16),
      ipv4("eth2", up, "169.253.0.1", "255.255.0.0", 16),
      ipv4("eth2", up, "126.0.0.1", "255.0.0.0", 8),
      ipv4("tailscale0", up, "100.64.0.7", "255.255.255.255", 32),
      ipv4("dummy", up, "0.0.0.0", "0.0.0.0", 0),
      InterfaceAddress{"weird", up, AddressFamily::Other, 0x0A000001u, 0, 8},
      ipv4("wlan0", up, "192.168.1.40", "0.0.0.0", 24),  // no mask known, prefix kept
  };
  const std::vector<LocalNetwork> expected = {
      {"eth0", "192.168.1.23", "255.255.255.0", 24},
      {"eth0", "10.0.0.5", "255.0.0.0", 8},
      {"eth2", "169.253.0.1", "255.255.0.0", 16},
      {"eth2", "126.0.0.1", "255.0.0.0", 8},
      {"tailscale0", "100.64.0.7", "255.255.255.255", 32},
      {"dummy", "0.0.0.0", "0.0.0.0", 0},
      {"wlan0", "192.168.1.40", "0.0.0.0", 24},
  };
  EXPECT_EQ(selectLocalNetworks(addresses), expected);
}

TEST(SelectLocalNetworks, LoopbackOnlyGivesAnEmptyList) {
  const std::vector<InterfaceAddress> addresses = {
      ipv4("lo", InterfaceStatus::Up, "127.0.0.1", "255.0.0.0", 8)};
  EXPECT_TRUE(selectLocalNetworks(addresses).empty());
  // An empty list is still written as a JSON array, not as null or empty text.
  EXPECT_EQ(localNetworksToJson(selectLocalNetworks(addresses)), "[]");
}

TEST(LocalNetworksToJson, WritesTheCompactFormInMemberOrder) {
  const std::vector<LocalNetwork> networks = {
      {"Ethernet", "192.168.1.23", "255.255.255.0", 24},
      {"WLAN", "10.0.0.5", "255.0.0.0", 8},
  };
  EXPECT_EQ(localNetworksToJson(networks),
            R"([{"interface":"Ethernet","ip":"192.168.1.23","netmask":"255.255.255.0",)"
            R"("prefixLen":24},{"interface":"WLAN","ip":"10.0.0.5","netmask":"255.0.0.0",)"
            R"("prefixLen":8}])");
}

TEST(LocalNetworksToJson, EscapesOnlyWhatJsonRequires) {
  struct Case {
    std::string name;
    std::string written;
  };
  // The case with a NUL gives its length, 6, because the constructor would otherwise stop at the
  // NUL. The last case splits its literals because a hex escape takes every hex digit after it,
  // and the letters of "bad" are hex digits.
  const Case cases[] = {
      {"LAN-Verbindung \u00fc", "LAN-Verbindung \u00fc"},  // UTF-8 as it is
      {"say \"hi\"", R"(say \"hi\")"},
      {"a\\b/c", R"(a\\b/c)"},
      {"tab\there\n", R"(tab\there\n)"},
      {std::string("nul\0x\x1f", 6), R"(nul\u0000x\u001f)"},
      {"\xFF"
       "bad\xC3",
       "\uFFFD"
       "bad\uFFFD"},  // invalid UTF-8 is replaced, never thrown
  };
  for (const auto& [name, written] : cases) {
    SCOPED_TRACE(testing::PrintToString(name));
    const std::vector<LocalNetwork> networks = {{name, "1.2.3.4", "255.255.255.0", 24}};
    // The written form is already escaped and goes between the quotes unchanged, so the comparison
    // covers the exact output bytes.
    EXPECT_EQ(localNetworksToJson(networks),
              R"([{"interface":")" + written +
                  R"(","ip":"1.2.3.4","netmask":"255.255.255.0","prefixLen":24}])");
  }
}

TEST(LocalNetworksToJson, WritesPrefixLenAsANumber) {
  const std::vector<LocalNetwork> networks = {{"x", "0.0.0.0", "0.0.0.0", 0},
                                              {"y", "1.1.1.1", "255.255.255.255", 32}};
  const auto parsed = nlohmann::json::parse(localNetworksToJson(networks));
  // Stops the test on a wrong size, since indexing a const JSON array does not check the bounds.
  ASSERT_EQ(parsed.size(), 2u);
  EXPECT_TRUE(parsed[0]["prefixLen"].is_number_unsigned());
  EXPECT_EQ(parsed[0]["prefixLen"], 0);
  EXPECT_EQ(parsed[1]["prefixLen"], 32);
}

}  // namespace
}  // namespace velmora::net
