/*
 * Checks how a network and prefix length turn into a list of host addresses: the count, the order,
 * the edges of the address space and the size limit. Results are compared in dotted form so that a
 * failure is readable.
 */
#include "core/net/host_addresses.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::net {
namespace {

// The addresses in dotted form, to compare with what a reader expects.
std::vector<std::string> dotted(const std::vector<Ipv4Address>& addresses) {
  std::vector<std::string> texts;
  for (const auto address : addresses) texts.push_back(formatIpv4(address));
  return texts;
}

TEST(HostCount, CountsEveryAddressButTheFirstAndLast) {
  struct Case {
    int prefixLen;
    std::uint64_t expected;
  };
  // The count is 2^(32 - prefix) - 2, so /24 gives 256 - 2 = 254. At /31 that is 0, at /32 it
  // would be negative and is held at 0, and prefixes outside 0 to 32 also give 0.
  const Case cases[] = {
      {32, 0},         {31, 0},    {30, 2},     {24, 254},     {23, 510},
      {22, 1022},      {21, 2046}, {16, 65534}, {8, 16777214}, {1, 2147483646},
      {0, 4294967294}, {33, 0},    {-1, 0},
  };
  for (const auto& [prefixLen, expected] : cases) {
    SCOPED_TRACE(prefixLen);
    EXPECT_EQ(hostCount(prefixLen), expected);
  }
}

TEST(HostAddresses, ListsTheHostsInAscendingOrder) {
  EXPECT_EQ(dotted(hostAddresses("192.168.1.0", 30)),
            (std::vector<std::string>{"192.168.1.1", "192.168.1.2"}));
  // Host bits in the network text are ignored.
  EXPECT_EQ(dotted(hostAddresses("192.168.1.7", 29)),
            (std::vector<std::string>{"192.168.1.1", "192.168.1.2", "192.168.1.3", "192.168.1.4",
                                      "192.168.1.5", "192.168.1.6"}));
  EXPECT_EQ(dotted(hostAddresses("192.168.001.000", 30)),
            (std::vector<std::string>{"192.168.1.1", "192.168.1.2"}));
}

TEST(HostAddresses, ReachesTheTopOfTheAddressSpaceWithoutWrapping) {
  EXPECT_EQ(dotted(hostAddresses("255.255.255.255", 30)),
            (std::vector<std::string>{"255.255.255.253", "255.255.255.254"}));
}

TEST(HostAddresses, CrossesOctetsInALargeRange) {
  const auto hosts = dotted(hostAddresses("10.1.2.3", 22));
  ASSERT_EQ(hosts.size(), 1022u);
  EXPECT_EQ(hosts.front(), "10.1.0.1");
  EXPECT_EQ(hosts[254], "10.1.0.255");
  EXPECT_EQ(hosts[255], "10.1.1.0");
  EXPECT_EQ(hosts.back(), "10.1.3.254");
}

TEST(HostAddresses, IsEmptyForBadTextNoHostsOrTooMany) {
  EXPECT_TRUE(hostAddresses("10.0.0.0", 16).empty());  // 65534 is above the limit
  // 2046 hosts exceed the default limit, while the 1022 of a /22 still fit.
  EXPECT_TRUE(hostAddresses("10.0.0.0", 21).empty());
  EXPECT_TRUE(hostAddresses("10.0.0.0", 31).empty());
  EXPECT_TRUE(hostAddresses("10.0.0.0", 32).empty());
  EXPECT_TRUE(hostAddresses("10.0.0", 24).empty());
  EXPECT_TRUE(hostAddresses("10.0.0.0", 40).empty());
  // The limit is inclusive: 254 hosts are refused at 253 and listed at 254. A range over the limit
  // gives an empty list, not a shortened one.
  EXPECT_TRUE(hostAddresses("10.0.0.0", 24, 253).empty());
  EXPECT_EQ(hostAddresses("10.0.0.0", 24, 254).size(), 254u);
  EXPECT_EQ(hostAddresses("10.0.0.0", 16, 65534).size(), 65534u);
}

}  // namespace
}  // namespace velmora::net
