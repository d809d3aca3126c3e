#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "core/i18n/language.hpp"

namespace velmora::i18n {

// One entry of a message catalogue: a dotted key ("scan.presetBlocked") and its text, which
// may hold {name} placeholders.
struct Message {
  std::string_view key;
  std::string_view text;
};

inline constexpr std::size_t MESSAGE_COUNT = 149;

// A language's catalogue. All five hold the same keys in the same order, and each key has the
// same placeholders in every language.
using Catalogue = std::array<Message, MESSAGE_COUNT>;

// Every language's catalogue, in the order of LANGUAGES.
extern const std::array<std::reference_wrapper<const Catalogue>, LANGUAGES.size()> MESSAGES;

// The catalogue of `language`.
[[nodiscard]] const Catalogue& messagesFor(Language language);

// The text of `key` in `catalogue`, or none when the catalogue lacks the key.
[[nodiscard]] std::optional<std::string_view> findMessage(const Catalogue& catalogue,
                                                          std::string_view key);

}  // namespace velmora::i18n
