/*
 * Reads and writes address ranges and tests whether one lies inside another. Parsing masks the
 * address, so different spellings of one network give equal ranges. Both containment tests follow
 * one rule: the outer prefix must not be longer than the inner one, and both addresses must agree
 * once masked to the outer prefix.
 */
#include "core/net/ipv4_range.hpp"

#include <array>
#include <charconv>

#include "core/net/ipv4.hpp"
#include "core/text/white_space.hpp"

namespace velmora::net {

namespace {

constexpr int DEFAULT_PREFIX_LEN = 24;

struct PrivateBlock {
  Ipv4Address base;
  int prefixLen;
};

// RFC 1918 and the shared address space of RFC 6598.
constexpr std::array<PrivateBlock, 4> PRIVATE_BLOCKS = {{
    {0x0A000000u, 8},   // 10.0.0.0/8
    {0xAC100000u, 12},  // 172.16.0.0/12
    {0xC0A80000u, 16},  // 192.168.0.0/16
    {0x64400000u, 10},  // 100.64.0.0/10
}};

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// One or two ASCII digits and nothing else, read in decimal, at most 32.
std::optional<int> parsePrefixLen(std::string_view text) {
  // At most two characters are read, so "08" passes as 8 while "024" is refused.
  if (text.empty() || text.size() > 2) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!isAsciiDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 32) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Ipv4Range> parseRange(std::string_view text) {
  text = text::trimWhiteSpace(text);
  const auto slash = text.find('/');
  int prefixLen = DEFAULT_PREFIX_LEN;
  if (slash != std::string_view::npos) {
    const std::string_view prefixText = text.substr(slash + 1);
    if (prefixText.find('/') != std::string_view::npos) return std::nullopt;
    const auto parsed = parsePrefixLen(prefixText);
    if (!parsed) return std::nullopt;
    prefixLen = *parsed;
  }
  // Without a slash the length is npos, and substr then takes the whole text.
  const auto address = parseIpv4(text.substr(0, slash));
  if (!address) return std::nullopt;
  return Ipv4Range{formatIpv4(maskIpv4(*address, prefixLen)), prefixLen};
}

std::string formatRange(const Ipv4Range& range) {
  char digits[16];
  const auto result = std::to_chars(digits, digits + sizeof digits, range.prefixLen);
  std::string text = range.network;
  text += '/';
  text.append(digits, result.ptr);
  return text;
}

Ipv4Range networkOf(const LocalNetwork& local) {
  const int prefixLen = local.prefixLen;
  const auto address = parseIpv4(local.ip);
  // The unparsed text is kept so that the caller still gets a range to show; isPrivateRange then
  // answers false for it.
  if (!address) return Ipv4Range{local.ip, prefixLen};
  return Ipv4Range{formatIpv4(maskIpv4(*address, prefixLen)), prefixLen};
}

bool isPrivateRange(const Ipv4Range& range) {
  const auto network = parseIpv4(range.network);
  if (!network) return false;
  for (const PrivateBlock& block : PRIVATE_BLOCKS) {
    if (block.prefixLen <= range.prefixLen && maskIpv4(*network, block.prefixLen) == block.base) {
      return true;
    }
  }
  return false;
}

bool isInsideLocalNetwork(const Ipv4Range& range, std::span<const LocalNetwork> networks) {
  const auto network = parseIpv4(range.network);
  if (!network) return false;
  for (const LocalNetwork& local : networks) {
    const auto localIp = parseIpv4(local.ip);
    const int localPrefixLen = local.prefixLen;
    if (localIp && localPrefixLen <= range.prefixLen &&
        maskIpv4(*network, localPrefixLen) == maskIpv4(*localIp, localPrefixLen)) {
      return true;
    }
  }
  return false;
}

}  // namespace velmora::net
