#include "core/text/white_space.hpp"

#include <array>

namespace velmora::text {

namespace {

// The UTF-8 encodings of the white space characters. Because UTF-8 is self-synchronising, a
// complete encoding found at either end of the text is that character and never the tail of
// another one, so plain byte matching is exact.
constexpr std::array<std::string_view, 25> WHITE_SPACE = {
    "\t",     "\n",     "\v",     "\f",     "\r",     " ",      "\u00A0", "\u1680", "\u2000",
    "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009",
    "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000", "\uFEFF",
};

std::size_t leadingWhiteSpace(std::string_view text) {
  for (std::string_view space : WHITE_SPACE) {
    if (text.starts_with(space)) return space.size();
  }
  return 0;
}

std::size_t trailingWhiteSpace(std::string_view text) {
  for (std::string_view space : WHITE_SPACE) {
    if (text.ends_with(space)) return space.size();
  }
  return 0;
}

}  // namespace

std::string_view trimWhiteSpace(std::string_view text) {
  while (const std::size_t size = leadingWhiteSpace(text)) text.remove_prefix(size);
  while (const std::size_t size = trailingWhiteSpace(text)) text.remove_suffix(size);
  return text;
}

}  // namespace velmora::text
