/*
 * Turns language codes from outside, such as the stored setting, into the enum by comparing them
 * with the tags in LANGUAGE_NAMES.
 */
#include "core/i18n/language.hpp"

namespace velmora::i18n {

// Compares whole strings without trimming or folding case: "fr" gives Language::Fr, while "fr "
// and an empty tag match no entry and give no value.
std::optional<Language> languageFromTag(std::string_view tag) {
  for (const LanguageInfo& info : LANGUAGE_NAMES) {
    if (info.tag == tag) return info.language;
  }
  return std::nullopt;
}

bool isLanguage(std::string_view value) { return languageFromTag(value).has_value(); }

}  // namespace velmora::i18n
