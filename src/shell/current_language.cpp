/*
 * Queries the message locale without changing it; a null name or one with no tag gives an empty
 * string.
 */
#include "shell/current_language.hpp"

#include <clocale>

#include "platform/linux/locale_languages.hpp"

namespace velmora::shell {

std::string currentLanguageTag() {
  const char* locale = std::setlocale(LC_MESSAGES, nullptr);
  if (locale == nullptr) return {};
  return platform::languageTagOfLocale(locale).value_or(std::string());
}

}  // namespace velmora::shell
