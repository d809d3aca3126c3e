/*
 * Tests keepListedAddresses, the filter between the addresses read from the system and the
 * networks shown to the user. The first test judges one address at a time, mostly at the edges of
 * the excluded ranges. The others pass whole lists to fix order, duplicates and the empty result.
 * Addresses and masks are plain numbers here and become dotted text in the output.
 */
#include "platform/interface_address.hpp"

#include <gtest/gtest.h>

#include "local_network_printer.hpp"

namespace velmora::platform {
namespace {

// The highest byte is the first part of the address: 0xC0A80117 is 192.168.1.23.
InterfaceAddress ipv4(std::string name, bool up, net::Ipv4Address ip, net::Ipv4Address mask,
                      std::uint8_t prefixLen) {
  return {.name = std::move(name), .up = up, .ipv4 = ip, .netmask = mask, .prefixLen = prefixLen};
}

TEST(KeepListedAddresses, AppliesEachRuleToOneAddress) {
  struct Case {
    const char* what;
    InterfaceAddress address;
    bool listed;
  };
  const Case cases[] = {
      {"private address", ipv4("eth0", true, 0xC0A80117, 0xFFFFFF00, 24), true},
      {"interface not up", ipv4("eth0", false, 0xC0A80117, 0xFFFFFF00, 24), false},
      {"other family", {.name = "eth0", .up = true, .ipv4 = std::nullopt}, false},
      {"loopback 127.0.0.1", ipv4("lo", true, 0x7F000001, 0xFF000000, 8), false},
      {"loopback 127.255.255.254", ipv4("lo", true, 0x7FFFFFFE, 0xFF000000, 8), false},
      {"link-local 169.254.0.1", ipv4("eth0", true, 0xA9FE0001, 0xFFFF0000, 16), false},
      {"link-local 169.254.255.255", ipv4("eth0", true, 0xA9FEFFFF, 0xFFFF0000, 16), false},
      {"next to link-local 169.253.1.1", ipv4("eth0", true, 0xA9FD0101, 0xFFFF0000, 16), true},
      {"next to link-local 169.255.1.1", ipv4("eth0", true, 0xA9FF0101, 0xFFFF0000, 16), true},
      {"next to loopback 126.255.255.255", ipv4("eth0", true, 0x7EFFFFFF, 0xFF000000, 8), true},
      {"next to loopback 128.0.0.1", ipv4("eth0", true, 0x80000001, 0xFF000000, 8), true},
      {"unspecified 0.0.0.0", ipv4("eth0", true, 0x00000000, 0x00000000, 0), true},
      {"shared 100.64.0.1", ipv4("wg0", true, 0x64400001, 0xFFC00000, 10), true},
      {"public 8.8.8.8", ipv4("eth0", true, 0x08080808, 0xFFFFFFFF, 32), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // With a single record the result size can only tell kept from dropped, and no other row can
    // influence it.
    const InterfaceAddress one[] = {c.address};
    EXPECT_EQ(keepListedAddresses(one).size(), c.listed ? 1u : 0u);
  }
}

TEST(KeepListedAddresses, KeepsOrderAndDuplicatesAndPassesMaskAndPrefixAsGiven) {
  const InterfaceAddress addresses[] = {
      ipv4("Ethernet", true, 0xC0A80117, 0xFFFFFF00, 24),
      {.name = "Ethernet", .up = true, .ipv4 = std::nullopt},
      ipv4("Ethernet", true, 0xA9FE0709, 0xFFFF0000, 16),
      ipv4("Ethernet", true, 0x0A000005, 0xFF000000, 8),
      ipv4("WLAN \"2\"", true, 0xC0A80105, 0x00000000, 24),
      ipv4("Down", false, 0xC0A80A01, 0xFFFFFF00, 24),
      ipv4("Ethernet", true, 0xC0A80117, 0xFFFFFF00, 24),
  };
  const std::vector<net::LocalNetwork> expected = {
      {"Ethernet", "192.168.1.23", "255.255.255.0", 24},
      {"Ethernet", "10.0.0.5", "255.0.0.0", 8},
      {"WLAN \"2\"", "192.168.1.5", "0.0.0.0", 24},
      {"Ethernet", "192.168.1.23", "255.255.255.0", 24},
  };
  EXPECT_EQ(keepListedAddresses(addresses), expected);
}

TEST(KeepListedAddresses, NothingQualifiesGivesAnEmptyList) {
  EXPECT_TRUE(keepListedAddresses({}).empty());
  const InterfaceAddress loopbackOnly[] = {ipv4("lo", true, 0x7F000001, 0xFF000000, 8)};
  EXPECT_TRUE(keepListedAddresses(loopbackOnly).empty());
}

}  // namespace
}  // namespace velmora::platform
