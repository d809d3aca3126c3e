#include "core/device/mac_address.hpp"

namespace velmora::device {

namespace {

// ASCII only, whatever the process locale says about other characters.
bool isHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

char toUpperHex(char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

std::string normalizeMac(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  for (const char c : text) {
    if (isHexDigit(c)) digits += toUpperHex(c);
  }
  if (digits.empty()) return std::string(text);
  return digits;
}

}  // namespace velmora::device
