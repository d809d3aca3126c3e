/*
 * Converts UTF-16 to UTF-8 and repairs damaged UTF-8, putting U+FFFD where the input cannot be
 * decoded. Both conversions walk their input once from front to back. The repair asks
 * wellFormedLength at each position and copies good sequences byte for byte, so only replacements
 * are encoded anew there.
 */
#include "platform/text_encoding.hpp"

#include <cstddef>

namespace velmora::platform {

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// Checks neither for surrogates nor for values above U+10FFFF; callers must rule them out. U+20AC
// takes the three-byte branch and becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
  const auto byte = [&out](char32_t value) { out += static_cast<char>(value); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

bool inRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 sequence at the start of text, or 0 when there is none.
// The ranges of the second byte rule out overlong forms, surrogates and values above U+10FFFF.
std::size_t wellFormedLength(std::string_view text) {
  const auto at = [text](std::size_t index) { return static_cast<unsigned char>(text[index]); };
  // Read before any size check, so the text must not be empty.
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  // C0 and C1 could only start overlong forms of ASCII, so they end in the final branch.
  if (inRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (inRange(lead, 0xE0, 0xEF)) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (inRange(lead, 0xF0, 0xF4)) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // The size is compared first, so a sequence cut off at the end is not read past it.
  if (text.size() < length || !inRange(at(1), low, high)) return 0;
  for (std::size_t index = 2; index < length; ++index) {
    if (!inRange(at(index), 0x80, 0xBF)) return 0;
  }
  return length;
}

}  // namespace

std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t index = 0; index < text.size(); ++index) {
    const char16_t unit = text[index];
    if (isHighSurrogate(unit) && index + 1 < text.size() && isLowSurrogate(text[index + 1])) {
      // The pair D83D DE00 leaves 0x3D and 0x200, and 0x10000 + 0xF400 + 0x200 is U+1F600.
      const char32_t high = unit - 0xD800u;
      const char32_t low = text[++index] - 0xDC00u;
      appendUtf8(out, 0x10000 + (high << 10) + low);
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      appendUtf8(out, REPLACEMENT_CHARACTER);
    } else {
      appendUtf8(out, unit);
    }
  }
  return out;
}

std::string repairUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = wellFormedLength(text);
    if (length == 0) {
      appendUtf8(out, REPLACEMENT_CHARACTER);
      // Dropping a single byte lets the scan resume at a character right behind it: E2 41 becomes
      // U+FFFD and "A".
      text.remove_prefix(1);
    } else {
      out.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return out;
}

}  // namespace velmora::platform
