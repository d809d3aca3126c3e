#pragma once

#include <span>
#include <string>

#include "core/i18n/language.hpp"

namespace velmora::i18n {

// The first of the user's preferred language tags, in their order, whose primary language is
// supported; FALLBACK_LANGUAGE when none is. Only the part before the first "-" counts, compared
// without regard to case: "de-AT", "DE" and "de" all give German. A tag written with "_"
// ("de_DE") is not a language tag and matches nothing.
[[nodiscard]] Language detectLanguage(std::span<const std::string> preferredTags);

}  // namespace velmora::i18n
