#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "core/i18n/language.hpp"
#include "core/i18n/message_keys.hpp"

namespace velmora::i18n {

// One entry of a message catalogue: a dotted key ("scan.presetBlocked") and its text, which
// may hold {name} placeholders.
struct Message {
  std::string_view key;
  std::string_view text;
};

// A language's catalogue. All five hold the keys of MESSAGE_KEYS in its order (each catalogue's
// source checks that it does, see followsKeyList), and each key has the same placeholders in
// every language.
using Catalogue = std::array<Message, MESSAGE_COUNT>;

// Whether the catalogue holds exactly the keys of MESSAGE_KEYS, in their order.
[[nodiscard]] consteval bool followsKeyList(const Catalogue& catalogue) {
  for (std::size_t i = 0; i < MESSAGE_COUNT; ++i) {
    if (catalogue[i].key != MESSAGE_KEYS[i]) return false;
  }
  return true;
}

// Every language's catalogue, in the order of LANGUAGES.
extern const std::array<std::reference_wrapper<const Catalogue>, LANGUAGES.size()> MESSAGES;

// The catalogue of `language`.
[[nodiscard]] const Catalogue& messagesFor(Language language);

// The text of `key` in `catalogue`, or none when the catalogue lacks the key.
[[nodiscard]] std::optional<std::string_view> findMessage(const Catalogue& catalogue,
                                                          std::string_view key);

}  // namespace velmora::i18n
