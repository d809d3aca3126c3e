#include "core/view/field_limits.hpp"

namespace velmora::view {

std::size_t utf16Length(std::string_view utf8) noexcept {
  std::size_t units = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    // Every character starts with one byte that is not a continuation byte; those of four bytes
    // lie beyond U+FFFF and take two UTF-16 units.
    if ((byte & 0xC0) != 0x80) ++units;
    if (byte >= 0xF0) ++units;
  }
  return units;
}

}  // namespace velmora::view
