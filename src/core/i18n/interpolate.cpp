#include "core/i18n/interpolate.hpp"

namespace velmora::i18n {

namespace {

bool isNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// The length of the name that starts at `from` and is closed by "}", or zero when the text there
// is not a placeholder name followed by a closing brace.
std::size_t placeholderNameLength(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && isNameChar(text[end])) ++end;
  if (end == from || end == text.size() || text[end] != '}') return 0;
  return end - from;
}

}  // namespace

std::string interpolate(std::string_view messageTemplate, const MessageParams& params) {
  std::string result;
  result.reserve(messageTemplate.size());
  std::size_t position = 0;
  while (position < messageTemplate.size()) {
    const std::size_t open = messageTemplate.find('{', position);
    if (open == std::string_view::npos) break;
    result.append(messageTemplate, position, open - position);
    const std::size_t nameLength = placeholderNameLength(messageTemplate, open + 1);
    const auto value =
        nameLength == 0 ? params.end() : params.find(messageTemplate.substr(open + 1, nameLength));
    if (value == params.end()) {
      // Not a placeholder we can fill: keep the brace as text and look again right after it,
      // so that "{{count}}" still fills the inner placeholder.
      result.push_back('{');
      position = open + 1;
      continue;
    }
    result.append(value->second);
    position = open + nameLength + 2;
  }
  result.append(messageTemplate.substr(position));
  return result;
}

}  // namespace velmora::i18n
