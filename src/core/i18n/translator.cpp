/*
 * Turns a language and a message key into text, either raw or with its placeholders filled.
 * translatorFor wraps messageText in a function object, so code that produces text can be handed a
 * lookup without knowing the language.
 */
#include "core/i18n/translator.hpp"

#include <string>

#include "core/i18n/interpolate.hpp"
#include "core/i18n/messages.hpp"

namespace velmora::i18n {

std::string_view messageText(Language language, MessageKey key) {
  // The index is used directly and the entry's own key is not compared, which is correct only
  // while each catalogue keeps the order of the key list.
  return messagesFor(language)[key.index()].text;
}

Translate translatorFor(Language language) {
  // The language is captured by value, so the returned function can outlive this call. It stays
  // bound to that language; switching to another one takes a new Translate.
  return [language](MessageKey key, const MessageParams& params) {
    return interpolate(messageText(language, key), params);
  };
}

}  // namespace velmora::i18n
