#include "core/i18n/detect_language.hpp"

#include <string_view>

namespace velmora::i18n {

namespace {

// Folding ASCII letters is enough: the supported codes are plain ASCII, and no other character
// lower-cases to one of their letters.
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string primaryLanguage(std::string_view tag) {
  const std::string_view primary = tag.substr(0, tag.find('-'));
  std::string lowered;
  lowered.reserve(primary.size());
  for (char c : primary) lowered.push_back(asciiLower(c));
  return lowered;
}

}  // namespace

Language detectLanguage(std::span<const std::string> preferredTags) {
  for (const std::string& tag : preferredTags) {
    if (const auto language = languageFromTag(primaryLanguage(tag))) return *language;
  }
  return FALLBACK_LANGUAGE;
}

}  // namespace velmora::i18n
