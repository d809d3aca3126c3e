#pragma once

#include <string_view>

#include "core/i18n/language.hpp"
#include "core/i18n/translate.hpp"

namespace velmora::i18n {

// The unfilled text of `key` in `language`. Every catalogue holds every key, so there is always
// one.
[[nodiscard]] std::string_view messageText(Language language, MessageKey key);

// The message lookup of `language`: the text of the key (as messageText finds it) with its
// placeholders filled from the parameters.
[[nodiscard]] Translate translatorFor(Language language);

}  // namespace velmora::i18n
