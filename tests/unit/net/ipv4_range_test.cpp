/*
 * Follows ranges from typed text to decisions about them. Parsing trims the ends, fills in a
 * missing prefix and clears the host bits, so a parsed range names its network address. The later
 * tests build ranges directly and check how they are written out, derived from a machine's
 * interface, and placed inside private blocks or local networks.
 */
#include "core/net/ipv4_range.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmora::net {
namespace {

TEST(ParseRange, ReadsTypedRanges) {
  struct Case {
    std::string_view text;
    std::optional<Ipv4Range> expected;
  };
  const Case cases[] = {
      {"192.168.1.0/24", Ipv4Range{"192.168.1.0", 24}},
      {"192.168.1.77", Ipv4Range{"192.168.1.0", 24}},  // default prefix, host bits dropped
      {"  10.1.2.3/22\t", Ipv4Range{"10.1.0.0", 22}},
      {"192.168.001.010/24", Ipv4Range{"192.168.1.0", 24}},
      {"192.168.1.0/08", Ipv4Range{"192.0.0.0", 8}},
      {"0.0.0.0/0", Ipv4Range{"0.0.0.0", 0}},
      {"8.8.8.8/32", Ipv4Range{"8.8.8.8", 32}},
      {"255.255.255.255/0", Ipv4Range{"0.0.0.0", 0}},
      {"192.168.1.0/", std::nullopt},
      {"192.168.1.0/24/1", std::nullopt},
      {"192.168.1.0 /24", std::nullopt},
      {"192.168.1.0/ 24", std::nullopt},
      {"192.168.1.0/24 /", std::nullopt},
      {"192.168.1.0/024", std::nullopt},
      {"192.168.1.0/33", std::nullopt},
      {"192.168.1.0/99", std::nullopt},
      {"192.168.1.0/-1", std::nullopt},
      {"192.168.1.0/+8", std::nullopt},
      {"/24", std::nullopt},
      {"/", std::nullopt},
      {"192.168.1/24", std::nullopt},
      {"1.2.3.4.5/24", std::nullopt},
      {"1..3.4/24", std::nullopt},
      {"192.168.1.256/24", std::nullopt},
      {"-192.168.1.0/24", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"\xFF\xFE", std::nullopt},
      {"192.168.1.0/2\xC0", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(std::string(text));
    EXPECT_EQ(parseRange(text), expected);
  }
}

TEST(ParseRange, TrimsEveryWhiteSpaceCharacterAtBothEnds) {
  // Beyond ASCII these characters take two or three bytes in UTF-8, so trimming has to remove
  // whole sequences rather than single bytes.
  const std::string_view spaces[] = {
      "\t",     "\n",     "\v",     "\f",     "\r",     " ",      "\u00A0", "\u1680", "\u2000",
      "\u2005", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000", "\uFEFF",
  };
  for (std::string_view space : spaces) {
    // PrintToString escapes the bytes, because a bare space character would be invisible in the
    // failure message.
    SCOPED_TRACE(testing::PrintToString(std::string(space)));
    const std::string text = std::string(space) + "10.0.0.1/30" + std::string(space);
    EXPECT_EQ(parseRange(text), (Ipv4Range{"10.0.0.0", 30}));
  }
  // Different white space characters may be mixed in one run, and trimming goes on until none is
  // left. What remains has no prefix, hence 24.
  EXPECT_EQ(parseRange("\u3000 \t\uFEFF10.0.0.1\u00A0\r\n"), (Ipv4Range{"10.0.0.0", 24}));
}

TEST(ParseRange, KeepsCharactersThatAreNotInTheWhiteSpaceSet) {
  // NEL, zero-width space and word joiner look blank but are not trimmed.
  for (std::string_view other : {"\u0085", "\u200B", "\u2060", "\u180E"}) {
    SCOPED_TRACE(testing::PrintToString(std::string(other)));
    // Each character is tried at both ends, since leading and trailing white space are recognised
    // separately.
    EXPECT_EQ(parseRange(std::string(other) + "10.0.0.0/24"), std::nullopt);
    EXPECT_EQ(parseRange("10.0.0.0/24" + std::string(other)), std::nullopt);
  }
  // A white space character inside the text is not trimmed either.
  EXPECT_EQ(parseRange("10.0.0.0\u00A0/24"), std::nullopt);
  // A stray lead byte before a trailing no-break space stays and spoils the prefix.
  EXPECT_EQ(parseRange("10.0.0.0/24\xE2\u00A0"), std::nullopt);
}

TEST(FormatRange, WritesNetworkSlashPrefix) {
  EXPECT_EQ(formatRange({"192.168.1.0", 24}), "192.168.1.0/24");
  EXPECT_EQ(formatRange({"0.0.0.0", 0}), "0.0.0.0/0");
  // Formatting joins the two fields without checking that the network is an address.
  EXPECT_EQ(formatRange({"garbage", 32}), "garbage/32");
}

TEST(NetworkOf, MasksTheInterfaceAddress) {
  EXPECT_EQ(networkOf({"eth0", "192.168.1.23", "255.255.255.0", 24}),
            (Ipv4Range{"192.168.1.0", 24}));
  EXPECT_EQ(networkOf({"wg0", "10.0.0.5", "255.0.0.0", 8}), (Ipv4Range{"10.0.0.0", 8}));
  EXPECT_EQ(networkOf({"ppp0", "10.0.0.5", "255.255.255.255", 32}), (Ipv4Range{"10.0.0.5", 32}));
  EXPECT_EQ(networkOf({"any", "0.0.0.0", "0.0.0.0", 0}), (Ipv4Range{"0.0.0.0", 0}));
  // An address that does not parse is kept as it stands.
  EXPECT_EQ(networkOf({"bad", "not an ip", "", 24}), (Ipv4Range{"not an ip", 24}));
}

TEST(IsPrivateRange, AcceptsOnlyRangesWhollyInsideAPrivateBlock) {
  struct Case {
    Ipv4Range range;
    bool expected;
  };
  const Case cases[] = {
      {{"10.0.0.0", 8}, true},      {{"10.255.255.0", 24}, true},
      {{"172.16.0.0", 12}, true},   {{"172.31.255.0", 24}, true},
      {{"192.168.0.0", 16}, true},  {{"192.168.1.0", 24}, true},
      {{"100.64.0.0", 10}, true},   {{"100.127.0.0", 24}, true},
      {{"172.32.0.0", 24}, false},  {{"172.15.255.0", 24}, false},
      {{"100.128.0.0", 24}, false}, {{"100.63.255.0", 24}, false},
      {{"169.254.1.0", 24}, false}, {{"127.0.0.0", 24}, false},
      {{"8.8.8.0", 24}, false},     {{"192.168.0.0", 15}, false},
      {{"10.0.0.0", 7}, false},     {{"0.0.0.0", 0}, false},
      {{"not an ip", 24}, false},   {{"", 24}, false},
  };
  for (const auto& [range, expected] : cases) {
    SCOPED_TRACE(formatRange(range));
    EXPECT_EQ(isPrivateRange(range), expected);
  }
}

TEST(IsInsideLocalNetwork, MatchesEqualOrSmallerRangesOfAMachineNetwork) {
  const std::vector<LocalNetwork> home = {{"eth0", "192.168.1.23", "255.255.255.0", 24}};
  struct Case {
    Ipv4Range range;
    bool expected;
  };
  const Case cases[] = {
      {{"192.168.1.0", 24}, true},  {{"192.168.1.128", 25}, true}, {{"192.168.1.4", 30}, true},
      {{"192.168.0.0", 23}, false}, {{"192.168.2.0", 24}, false},  {{"bad", 24}, false},
  };
  for (const auto& [range, expected] : cases) {
    SCOPED_TRACE(formatRange(range));
    EXPECT_EQ(isInsideLocalNetwork(range, home), expected);
  }
}

TEST(IsInsideLocalNetwork, LooksAtEveryNetworkAndSkipsBadOnes) {
  const std::vector<LocalNetwork> networks = {
      {"broken", "192.168.2", "255.255.255.0", 16},
      {"wlan0", "10.20.30.40", "255.255.0.0", 16},
  };
  EXPECT_TRUE(isInsideLocalNetwork({"10.20.7.0", 24}, networks));
  EXPECT_FALSE(isInsideLocalNetwork({"192.168.2.0", 24}, networks));
  EXPECT_FALSE(isInsideLocalNetwork({"10.20.7.0", 24}, {}));
  // A prefix of 0 leaves no bits to compare, so this network contains any valid range.
  const std::vector<LocalNetwork> everything = {{"any", "0.0.0.0", "0.0.0.0", 0}};
  EXPECT_TRUE(isInsideLocalNetwork({"8.8.8.0", 24}, everything));
}

}  // namespace
}  // namespace velmora::net
