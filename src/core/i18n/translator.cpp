#include "core/i18n/translator.hpp"

#include <string>

#include "core/i18n/interpolate.hpp"
#include "core/i18n/messages.hpp"

namespace velmora::i18n {

std::string_view messageText(Language language, std::string_view key) {
  if (const auto text = findMessage(messagesFor(language), key)) return *text;
  if (const auto text = findMessage(messagesFor(FALLBACK_LANGUAGE), key)) return *text;
  return key;
}

Translate translatorFor(Language language) {
  return [language](std::string_view key, const MessageParams& params) {
    return interpolate(messageText(language, key), params);
  };
}

}  // namespace velmora::i18n
