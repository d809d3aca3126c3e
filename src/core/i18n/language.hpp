#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora::i18n {

// The interface languages. The enumerators follow the order of LANGUAGES, so a language's
// position in that list is its underlying value.
enum class Language : std::uint8_t { De, En, Es, Fr, Hr };

// The languages in the order of the language select.
inline constexpr std::array<Language, 5> LANGUAGES{Language::De, Language::En, Language::Es,
                                                   Language::Fr, Language::Hr};

// The language used when none of the user's preferred languages is supported.
inline constexpr Language FALLBACK_LANGUAGE = Language::En;

// Each language's code and its name in its own language, as the language select shows it.
struct LanguageInfo {
  Language language;
  std::string_view tag;
  std::string_view name;
};

inline constexpr std::array<LanguageInfo, LANGUAGES.size()> LANGUAGE_NAMES{{
    {Language::De, "de", "Deutsch"},
    {Language::En, "en", "English"},
    {Language::Es, "es", "Español"},
    {Language::Fr, "fr", "Français"},
    {Language::Hr, "hr", "Hrvatski"},
}};

// The position of `language` in LANGUAGES (and in every table ordered like it).
[[nodiscard]] constexpr std::size_t languageIndex(Language language) {
  return static_cast<std::size_t>(language);
}

// The two-letter code: "de", "en", "es", "fr" or "hr".
[[nodiscard]] constexpr std::string_view languageTag(Language language) {
  return LANGUAGE_NAMES[languageIndex(language)].tag;
}

// The native name shown in the language select, for example "Français".
[[nodiscard]] constexpr std::string_view languageName(Language language) {
  return LANGUAGE_NAMES[languageIndex(language)].name;
}

// The language whose code is exactly `tag` (case-sensitive: "FR" and "de-DE" are none).
[[nodiscard]] std::optional<Language> languageFromTag(std::string_view tag);

// True only for one of the five codes, written exactly.
[[nodiscard]] bool isLanguage(std::string_view value);

}  // namespace velmora::i18n
