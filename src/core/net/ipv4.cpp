#include "core/net/ipv4.hpp"

#include <array>

namespace velmora::net {

namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// One piece of a dotted address: one to three ASCII digits with a value up to 255.
std::optional<std::uint32_t> parseOctet(std::string_view piece) {
  if (piece.empty() || piece.size() > 3) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : piece) {
    if (!isAsciiDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (value > 255) return std::nullopt;
  return value;
}

}  // namespace

std::optional<Ipv4Address> parseIpv4(std::string_view text) {
  Ipv4Address address = 0;
  for (int index = 0; index < 4; ++index) {
    const auto dot = text.find('.');
    const bool last = index == 3;
    if (last != (dot == std::string_view::npos)) return std::nullopt;
    const auto octet = parseOctet(text.substr(0, dot));
    if (!octet) return std::nullopt;
    address = (address << 8) | *octet;
    if (!last) text.remove_prefix(dot + 1);
  }
  return address;
}

std::string formatIpv4(Ipv4Address address) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    if (!text.empty()) text += '.';
    text += std::to_string((address >> shift) & 0xFFu);
  }
  return text;
}

}  // namespace velmora::net
