/*
 * Works out the user's languages from the environment: picks one variable, splits its value at the
 * colons and turns each locale name into a tag.
 */
#include "platform/linux/locale_languages.hpp"

#include <algorithm>
#include <array>

namespace velmora::platform {

namespace {

// Highest precedence first; LANGUAGE is a GNU extension that lists several locales.
constexpr std::array<std::string_view, 4> LANGUAGE_VARIABLES = {"LANGUAGE", "LC_ALL", "LC_MESSAGES",
                                                                "LANG"};

std::optional<std::string> firstNonEmpty(const EnvironmentLookup& lookup) {
  for (std::string_view name : LANGUAGE_VARIABLES) {
    std::optional<std::string> value = lookup(name);
    // A variable set to an empty string counts as unset, and the next one is tried.
    if (value && !value->empty()) return value;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> languageTagOfLocale(std::string_view locale) {
  const std::string_view language = locale.substr(0, locale.find_first_of(".@"));
  // Compared after the cut, so "C.UTF-8" names no language either.
  if (language.empty() || language == "C" || language == "POSIX") return std::nullopt;
  std::string tag(language);
  std::replace(tag.begin(), tag.end(), '_', '-');
  return tag;
}

std::vector<std::string> languagesFromEnvironment(const EnvironmentLookup& lookup) {
  std::vector<std::string> tags;
  const std::optional<std::string> value = firstNonEmpty(lookup);
  if (!value) return tags;
  std::string_view rest = *value;
  while (true) {
    const auto colon = rest.find(':');
    // Entries without a language are skipped: "sv_SE:C::en" gives "sv-SE" and "en".
    if (auto tag = languageTagOfLocale(rest.substr(0, colon))) tags.push_back(std::move(*tag));
    // Must come before the prefix is removed: npos + 1 wraps round to 0, so the last entry would
    // be read again without end.
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return tags;
}

}  // namespace velmora::platform
