/*
 * Checks that a message key and the key list agree in both directions, from name to index and from
 * index to name. The index matters because it is used directly as a position in the catalogue of
 * each language.
 */
#include "core/i18n/message_key.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/i18n/messages.hpp"

namespace velmora::i18n {
namespace {

// A key written in the code is checked when it compiles (see does_not_compile/); these are the
// run-time sides of the same list.
TEST(MessageKey, NamesItsPlaceInEveryCatalogue) {
  // Being constexpr, an unknown name here would stop the build instead of failing the test.
  constexpr MessageKey key = "signIn.user";
  static_assert(key.name() == "signIn.user");
  for (const Language language : LANGUAGES) {
    SCOPED_TRACE(std::string(languageTag(language)));
    EXPECT_EQ(messagesFor(language)[key.index()].key, "signIn.user");
  }
}

TEST(MessageKey, FindsExactlyTheKeysOfTheList) {
  struct Case {
    std::string_view name;
    bool known;
  };
  const Case cases[] = {
      {"tab.discovery", true},
      {"error.unexpected", true},
      {"", false},
      {"tab", false},
      {"tab.", false},
      {"Tab.discovery", false},
      {"tab.discovery ", false},
      {"no.suchKey", false},
  };
  for (const auto& [name, known] : cases) {
    SCOPED_TRACE(std::string(name));
    const auto found = MessageKey::find(name);
    EXPECT_EQ(found.has_value(), known);
    if (found) {
      EXPECT_EQ(found->name(), name);
    }
  }
  // Looking up the entry at position i must return i itself, so a name listed twice would fail at
  // one of its positions.
  for (std::size_t i = 0; i < MESSAGE_COUNT; ++i) {
    SCOPED_TRACE(std::string(MESSAGE_KEYS[i]));
    const auto found = MessageKey::find(MESSAGE_KEYS[i]);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->index(), i);
  }
}

TEST(MessageKey, EqualKeysAreTheSameName) {
  // The right side is an optional, which equals a key only when it holds a value; a failed lookup
  // would compare unequal.
  EXPECT_EQ(MessageKey("tab.project"), MessageKey::find("tab.project"));
  EXPECT_NE(MessageKey("tab.project"), MessageKey("tab.discovery"));
}

}  // namespace
}  // namespace velmora::i18n
