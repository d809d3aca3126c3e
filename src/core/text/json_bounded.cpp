/*
 * Protects the JSON parser from text that is nested too deep. One pass over the characters counts
 * the open brackets outside strings, and only text within the limit goes on to nlohmann's parser.
 * Too much depth, malformed text and an exception all end as an empty optional.
 */
#include "core/text/json_bounded.hpp"

#include <exception>

namespace velmora::text {

bool nestsDeeperThan(std::string_view text, std::size_t limit) noexcept {
  std::size_t depth = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        if (++depth > limit) return true;
        break;
      case ']':
      case '}':
        // A stray closer at depth 0 is ignored: the unsigned count would wrap round, and the next
        // opener would bring it back to 0 uncounted.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return false;
}

std::optional<nlohmann::json> parseJsonBounded(std::string_view text,
                                               std::size_t maxDepth) noexcept {
  if (nestsDeeperThan(text, maxDepth)) return std::nullopt;
  try {
    auto value = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) return std::nullopt;
    return value;
  } catch (const std::exception&) {
    // Parsing without exceptions still allocates; running out of memory on a huge reply is a
    // failed parse like any other.
    return std::nullopt;
  }
}

}  // namespace velmora::text
