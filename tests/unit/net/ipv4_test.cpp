/*
 * Covers the conversion between dotted text and a 32-bit number, plus the masking and comparing
 * built on that form. The first octet sits in the highest byte, so numeric order is address order.
 */
#include "core/net/ipv4.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace velmora::net {
namespace {

TEST(Ipv4, ParsesDottedForms) {
  struct Case {
    std::string_view text;
    std::optional<Ipv4Address> expected;
  };
  const Case cases[] = {
      {"192.168.1.23", 0xC0A80117u},
      {"0.0.0.0", 0u},
      {"255.255.255.255", 0xFFFFFFFFu},
      {"192.168.001.010", 0xC0A8010Au},  // leading zeros are decimal, never octal
      {"000.0.00.9", 9u},
      {"1.2.3", std::nullopt},
      {"1.2.3.4.5", std::nullopt},
      {"1.2.3.4.", std::nullopt},
      {".1.2.3", std::nullopt},
      {"1..3.4", std::nullopt},
      {"1.2.3.256", std::nullopt},
      {"1.2.3.0256", std::nullopt},
      {"1.2.3.-4", std::nullopt},
      {"1.2.3.+4", std::nullopt},
      {" 1.2.3.4", std::nullopt},
      {"1.2.3.4 ", std::nullopt},
      {"1.2. 3.4", std::nullopt},
      {"1.2.3.4/24", std::nullopt},
      {"1.2.3.\xD9\xA4", std::nullopt},  // an Arabic-Indic digit is not an ASCII digit
      {"0x1.2.3.4", std::nullopt},
      {"", std::nullopt},
      {std::string_view("1.2.3.4\0", 8), std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    SCOPED_TRACE(std::string(text));
    EXPECT_EQ(parseIpv4(text), expected);
  }
}

TEST(Ipv4, FormatsWithoutLeadingZerosAndRoundTrips) {
  EXPECT_EQ(formatIpv4(0xC0A8010Au), "192.168.1.10");
  EXPECT_EQ(formatIpv4(0u), "0.0.0.0");
  EXPECT_EQ(formatIpv4(0xFFFFFFFFu), "255.255.255.255");
  // Parsing what was formatted must give back the same number, including values with the top bit
  // set.
  for (Ipv4Address address : {0x0A000001u, 0x64400000u, 0x7F000001u, 0xAC1F00FFu}) {
    EXPECT_EQ(parseIpv4(formatIpv4(address)), address);
  }
}

TEST(Ipv4, MasksHostBits) {
  struct Case {
    Ipv4Address address;
    int prefixLen;
    Ipv4Address expected;
  };
  // With prefix 22 the third octet keeps its upper six bits: 02 becomes 00, so 0x0A0102FF gives
  // 0x0A010000. Prefixes out of range are clamped: 40 acts as 32 and -1 as 0.
  const Case cases[] = {
      {0xC0A8014Du, 24, 0xC0A80100u}, {0xC0A8014Du, 32, 0xC0A8014Du},
      {0xC0A8014Du, 0, 0u},  // a shift by 32 must not wrap round to all ones
      {0xFFFFFFFFu, 1, 0x80000000u},  {0xFFFFFFFFu, 31, 0xFFFFFFFEu},
      {0x0A0102FFu, 22, 0x0A010000u}, {0xC0A8014Du, 40, 0xC0A8014Du},
      {0xC0A8014Du, -1, 0u},
  };
  for (const auto& [address, prefixLen, expected] : cases) {
    SCOPED_TRACE(prefixLen);
    EXPECT_EQ(maskIpv4(address, prefixLen), expected);
  }
}

TEST(Ipv4, ComparesNumerically) {
  EXPECT_LT(compareIpv4("192.168.1.9", "192.168.1.10"), 0);
  EXPECT_GT(compareIpv4("192.168.1.10", "192.168.1.9"), 0);
  EXPECT_EQ(compareIpv4("192.168.1.10", "192.168.1.9"), 1);  // the difference of the octets
  EXPECT_EQ(compareIpv4("10.0.0.1", "10.0.0.1"), 0);
  EXPECT_LT(compareIpv4("9.255.255.255", "10.0.0.0"), 0);
  // The first octet that differs decides, and its difference is the result: 255 - 0 = 255,
  // whatever the later octets hold.
  EXPECT_EQ(compareIpv4("255.0.0.0", "0.255.255.255"), 255);
}

TEST(Ipv4, SortsAddressesAheadOfOtherTextInATotalOrder) {
  std::vector<std::string> texts = {"b", "10.0.0.10", "", "10.0.0.9", "a", "2.0.0.0"};
  // std::sort needs a consistent order over mixed input, so addresses and other text must compare
  // the same way from either side.
  std::sort(texts.begin(), texts.end(),
            [](const std::string& a, const std::string& b) { return compareIpv4(a, b) < 0; });
  // Addresses come first in numeric order, then the rest as ordinary text, where the empty string
  // leads.
  EXPECT_EQ(texts, (std::vector<std::string>{"2.0.0.0", "10.0.0.9", "10.0.0.10", "", "a", "b"}));
  EXPECT_EQ(compareIpv4("x", "x"), 0);
}

}  // namespace
}  // namespace velmora::net
