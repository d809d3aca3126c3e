#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "core/i18n/message_key.hpp"

namespace velmora::i18n {

// Named values for a message's {name} placeholders, already written as text.
using MessageParams = std::map<std::string, std::string, std::less<>>;

// The message lookup of the current language: key and parameters in, final text out.
// Rules that produce user-visible text take one of these instead of a language.
using Translate = std::function<std::string(MessageKey key, const MessageParams& params)>;

// A message not yet put into words: its catalogue key and parameters. Rules return these so
// that the text follows the language chosen when it is shown.
struct MessageRef {
  MessageKey key;
  MessageParams params;

  friend bool operator==(const MessageRef&, const MessageRef&) = default;
};

}  // namespace velmora::i18n
