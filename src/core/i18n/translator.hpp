#pragma once

#include <string_view>

#include "core/i18n/language.hpp"
#include "core/i18n/translate.hpp"

namespace velmora::i18n {

// The unfilled text of `key` in `language`. A key that the language's catalogue lacks falls back
// to the FALLBACK_LANGUAGE text, and a key unknown there too comes back as the key itself, so a
// mistake shows up on screen instead of as an empty label.
[[nodiscard]] std::string_view messageText(Language language, std::string_view key);

// The message lookup of `language`: the text of the key (as messageText finds it) with its
// placeholders filled from the parameters.
[[nodiscard]] Translate translatorFor(Language language);

}  // namespace velmora::i18n
