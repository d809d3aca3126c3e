#include "core/project/assignment.hpp"

#include <array>
#include <string_view>

namespace velmora::project {
namespace {

// The UTF-8 forms of the white-space characters beyond ASCII: no-break space, ogham space mark,
// the spaces U+2000 to U+200A, line and paragraph separators, narrow no-break space, medium
// mathematical space, ideographic space and the byte-order mark.
constexpr std::array<std::string_view, 19> UNICODE_SPACES = {
    "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
    "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u2028",
    "\u2029", "\u202F", "\u205F", "\u3000", "\uFEFF"};

bool isAsciiSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The length of the white-space character at the start of `text`, or 0.
std::size_t leadingSpaceLength(std::string_view text) {
  if (isAsciiSpace(text.front())) return 1;
  for (std::string_view space : UNICODE_SPACES) {
    if (text.starts_with(space)) return space.size();
  }
  return 0;
}

bool isBlank(std::string_view text) {
  while (!text.empty()) {
    const std::size_t length = leadingSpaceLength(text);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

}  // namespace

Assignment emptyAssignment() { return {}; }

bool isEmptyAssignment(const Assignment& assignment) {
  return isBlank(assignment.name) && !assignment.categoryId && !assignment.roomId;
}

}  // namespace velmora::project
