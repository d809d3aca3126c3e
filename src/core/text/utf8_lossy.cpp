#include "core/text/utf8_lossy.hpp"

#include <cstddef>
#include <cstdint>

namespace velmora::text {
namespace {

constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

// What a lead byte promises: how many bytes the sequence has and the range its second byte must
// lie in (which rules out overlong forms, surrogates and values beyond U+10FFFF). Later bytes
// are always 0x80 to 0xBF. A length of 0 marks a byte that starts no sequence.
struct Lead {
  std::size_t length;
  std::uint8_t secondLow;
  std::uint8_t secondHigh;
};

Lead leadOf(std::uint8_t byte) {
  if (byte < 0x80) return {1, 0, 0};
  if (byte >= 0xC2 && byte <= 0xDF) return {2, 0x80, 0xBF};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3, 0x80, 0xBF};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4, 0x80, 0xBF};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0, 0, 0};
}

// How many bytes from `at` form a well-formed sequence (its full length), or, when they do
// not, how many belong to its ill-formed part (at least 1); `complete` tells which.
std::size_t sequenceAt(std::string_view bytes, std::size_t at, bool& complete) {
  const Lead lead = leadOf(static_cast<std::uint8_t>(bytes[at]));
  complete = false;
  if (lead.length == 0) return 1;
  for (std::size_t i = 1; i < lead.length; ++i) {
    if (at + i >= bytes.size()) return i;
    const auto byte = static_cast<std::uint8_t>(bytes[at + i]);
    const std::uint8_t low = i == 1 ? lead.secondLow : 0x80;
    const std::uint8_t high = i == 1 ? lead.secondHigh : 0xBF;
    if (byte < low || byte > high) return i;
  }
  complete = true;
  return lead.length;
}

}  // namespace

std::string decodeUtf8Lossy(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  std::size_t at = 0;
  while (at < bytes.size()) {
    bool complete = false;
    const std::size_t length = sequenceAt(bytes, at, complete);
    if (complete) {
      text.append(bytes.substr(at, length));
    } else {
      text.append(REPLACEMENT);
    }
    at += length;
  }
  return text;
}

}  // namespace velmora::text
