/*
 * Turns GLib's null-terminated list of locale names into tags, keeping its order; the current
 * language is simply the front of that list.
 */
#include "shell/preferred_languages.hpp"

#include <glib.h>

#include <algorithm>
#include <string_view>

namespace velmora::shell {

std::vector<std::string> preferredLanguageTags() {
  std::vector<std::string> tags;
  for (const char* const* name = g_get_language_names(); *name != nullptr; ++name) {
    std::string_view locale(*name);
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) {
      continue;
    }
    // "de_DE.UTF-8@euro" names the language tag "de-DE".
    locale = locale.substr(0, std::min(locale.find('.'), locale.find('@')));
    std::string tag(locale);
    std::replace(tag.begin(), tag.end(), '_', '-');
    // GLib also lists shorter variants of a locale, so "de_DE.UTF-8" and "de_DE" both become
    // "de-DE"; the first one keeps its place.
    if (!tag.empty() && std::find(tags.begin(), tags.end(), tag) == tags.end()) {
      tags.push_back(std::move(tag));
    }
  }
  return tags;
}

std::string currentLanguageTag() {
  const auto tags = preferredLanguageTags();
  return tags.empty() ? std::string() : tags.front();
}

}  // namespace velmora::shell
