/*
 * Copies a JSON text in one pass, with a flag that quotes toggle to tell whether the position is
 * inside a string. Only there is a backslash examined, by reading a possible escape at it and,
 * after a high surrogate, a second one right behind. A lone surrogate gives way to an escape of
 * the same six characters, so the result is as long as the input.
 */
#include "core/text/json_lone_surrogates.hpp"

#include <cstddef>
#include <optional>

namespace velmora::text {
namespace {

constexpr std::string_view REPLACEMENT_ESCAPE = "\\ufffd";
constexpr std::size_t ESCAPE_LENGTH = 6;  // \uXXXX

std::optional<unsigned> hexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return std::nullopt;
}

// The code unit of a \uXXXX escape that starts at `at`, if one does.
std::optional<unsigned> escapedUnitAt(std::string_view json, std::size_t at) {
  // The length is checked first, because the caller may ask about a position beyond the end of the
  // text.
  if (at + ESCAPE_LENGTH > json.size() || json[at] != '\\' || json[at + 1] != 'u') {
    return std::nullopt;
  }
  unsigned unit = 0;
  for (std::size_t i = 2; i < ESCAPE_LENGTH; ++i) {
    const auto digit = hexDigit(json[at + i]);
    if (!digit) return std::nullopt;
    unit = unit * 16 + *digit;
  }
  return unit;
}

bool isHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::string replaceLoneSurrogateEscapes(std::string_view json) {
  std::string result;
  result.reserve(json.size());
  bool inString = false;
  std::size_t at = 0;
  while (at < json.size()) {
    const char c = json[at];
    if (!inString || c != '\\') {
      if (c == '"') inString = !inString;
      result += c;
      ++at;
      continue;
    }
    const auto unit = escapedUnitAt(json, at);
    if (!unit) {  // another escape: copy the backslash and the escaped character together
      result.append(json.substr(at, 2));
      at += 2;
      continue;
    }
    if (isHighSurrogate(*unit)) {
      const auto next = escapedUnitAt(json, at + ESCAPE_LENGTH);
      // After a high surrogate followed by another high one, only the first is replaced here; the
      // second is examined in the next round and may still begin a pair.
      if (next && isLowSurrogate(*next)) {
        result.append(json.substr(at, 2 * ESCAPE_LENGTH));
        at += 2 * ESCAPE_LENGTH;
        continue;
      }
    }
    if (isHighSurrogate(*unit) || isLowSurrogate(*unit)) {
      result.append(REPLACEMENT_ESCAPE);
    } else {
      result.append(json.substr(at, ESCAPE_LENGTH));
    }
    at += ESCAPE_LENGTH;
  }
  return result;
}

}  // namespace velmora::text
