/*
 * Converts between dotted text and a 32-bit address, and masks and orders addresses. Parsing
 * shifts each octet in from the right and formatting reads them from the top byte down, so both
 * keep the first octet most significant. Comparison parses both texts and then walks the octets in
 * that same order.
 */
#include "core/net/ipv4.hpp"

#include <charconv>

namespace velmora::net {

namespace {

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// One piece of a dotted address: one to three ASCII digits with a value up to 255.
std::optional<std::uint32_t> parseOctet(std::string_view piece) {
  // The length limit keeps value at 999 or less, so the sum cannot overflow before the check
  // against 255.
  if (piece.empty() || piece.size() > 3) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : piece) {
    if (!isAsciiDigit(c)) return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
  }
  if (value > 255) return std::nullopt;
  return value;
}

int octetAt(Ipv4Address address, int shift) { return static_cast<int>((address >> shift) & 0xFFu); }

}  // namespace

std::optional<Ipv4Address> parseIpv4(std::string_view text) {
  Ipv4Address address = 0;
  for (int index = 0; index < 4; ++index) {
    const auto dot = text.find('.');
    const bool last = index == 3;
    // The fourth piece must have no dot after it and the others must have one: "1.2.3" fails at
    // index 2, "1.2.3.4.5" at index 3.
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
    char digits[3];
    const auto result = std::to_chars(digits, digits + sizeof digits, octetAt(address, shift));
    text.append(digits, result.ptr);
  }
  return text;
}

Ipv4Address maskIpv4(Ipv4Address address, int prefixLen) {
  if (prefixLen <= 0) return 0;
  if (prefixLen >= 32) return address;
  // Shifting a 32-bit value by 32 is undefined, which is why 0 and 32 are handled above.
  const Ipv4Address mask = ~Ipv4Address{0} << (32 - prefixLen);
  return address & mask;
}

int compareIpv4(std::string_view a, std::string_view b) {
  const auto left = parseIpv4(a);
  const auto right = parseIpv4(b);
  if (!left || !right) {
    if (left) return -1;
    if (right) return 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
  }
  for (int shift = 24; shift >= 0; shift -= 8) {
    const int difference = octetAt(*left, shift) - octetAt(*right, shift);
    if (difference != 0) return difference;
  }
  return 0;
}

}  // namespace velmora::net
