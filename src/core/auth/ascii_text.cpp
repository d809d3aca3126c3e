/*
 * Folds letters by plain arithmetic rather than the locale-dependent tolower, for copying and for
 * comparing.
 */
#include "core/auth/ascii_text.hpp"

#include <algorithm>

namespace velmora::auth {
namespace {

char lowerAsciiChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), lowerAsciiChar);
  return lower;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes must match first, since std::equal would otherwise read past a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return lowerAsciiChar(x) == lowerAsciiChar(y);
         });
}

}  // namespace velmora::auth
