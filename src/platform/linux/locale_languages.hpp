#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/linux/environment.hpp"

namespace velmora::platform {

// The language tag of a POSIX locale name: the codeset and modifier are cut off and "_"
// becomes "-" ("fr_CA.UTF-8" gives "fr-CA", "de_DE@euro" gives "de-DE"). The C and POSIX
// locales, and an empty name, name no language.
[[nodiscard]] std::optional<std::string> languageTagOfLocale(std::string_view locale);

// The user's languages as the environment names them, with the precedence that GLib gives
// them: the first non-empty one of LANGUAGE, LC_ALL, LC_MESSAGES and LANG, read as a colon
// separated list of locale names and turned into language tags in their order.
[[nodiscard]] std::vector<std::string> languagesFromEnvironment(const EnvironmentLookup& lookup);

}  // namespace velmora::platform
