#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <string_view>

#include "core/i18n/message_keys.hpp"

namespace velmora::i18n {

// Called only when a key written in the code is not in MESSAGE_KEYS. It is not constexpr on
// purpose: reaching it while a MessageKey is built at compile time stops the build, and the
// compiler's message names this function.
void unknownMessageKey(std::string_view key);

// A message key that is known to be in MESSAGE_KEYS, and so in every catalogue. A key written in
// the code, t("signIn.user", {}), is checked when it compiles: a misspelt one does not build. A
// key composed at run time goes through find(), which says whether it exists.
class MessageKey {
 public:
  // NOLINTNEXTLINE(google-explicit-constructor): call sites write the key as a literal.
  consteval MessageKey(const char* key) : m_index(indexOf(key)) {}

  // The key called `key`, or none when there is no such key.
  [[nodiscard]] static constexpr std::optional<MessageKey> find(std::string_view key) {
    for (std::size_t i = 0; i < MESSAGE_KEYS.size(); ++i) {
      if (MESSAGE_KEYS[i] == key) return MessageKey(i);
    }
    return std::nullopt;
  }

  [[nodiscard]] constexpr std::string_view name() const { return MESSAGE_KEYS[m_index]; }
  // The key's place in MESSAGE_KEYS, which is its text's place in every catalogue.
  [[nodiscard]] constexpr std::size_t index() const { return m_index; }

  friend constexpr bool operator==(MessageKey, MessageKey) = default;
  friend std::ostream& operator<<(std::ostream& out, MessageKey key) { return out << key.name(); }

 private:
  constexpr explicit MessageKey(std::size_t index) : m_index(index) {}

  static consteval std::size_t indexOf(std::string_view key) {
    for (std::size_t i = 0; i < MESSAGE_KEYS.size(); ++i) {
      if (MESSAGE_KEYS[i] == key) return i;
    }
    unknownMessageKey(key);
    return MESSAGE_KEYS.size();
  }

  std::size_t m_index;
};

}  // namespace velmora::i18n
