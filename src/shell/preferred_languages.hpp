#pragma once

#include <string>
#include <vector>

namespace velmora::shell {

// The user's preferred languages as language tags ("de-DE"), most preferred first, from the
// locale settings GLib reads (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
[[nodiscard]] std::vector<std::string> preferredLanguageTags();

// The tag of the most preferred language, or "" when the locale names none.
[[nodiscard]] std::string currentLanguageTag();

}  // namespace velmora::shell
