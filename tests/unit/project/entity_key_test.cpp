/*
 * Checks the text keys that tie a row to a device: makeEntityKey joins a MAC and an optional
 * channel number with a colon, and isKeyOfDevice tells whether a key belongs to a given MAC. A
 * separate test covers the message key chosen for an error code.
 */
#include "core/project/entity_key.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/project/error_message_keys.hpp"

namespace velmora::project {
namespace {

TEST(EntityKey, IsTheMacAloneOrWithTheChannelNumber) {
  EXPECT_EQ(makeEntityKey("001122AABBCC", std::nullopt), "001122AABBCC");
  // Channel 0 is a channel like the others and must not be taken for "no channel".
  EXPECT_EQ(makeEntityKey("001122AABBCC", 0), "001122AABBCC:0");
  EXPECT_EQ(makeEntityKey("001122AABBCC", 12), "001122AABBCC:12");
  EXPECT_EQ(makeEntityKey("AB", std::numeric_limits<int>::max()), "AB:2147483647");
}

TEST(EntityKey, BelongsToTheDeviceWhoseMacEndsAtTheColon) {
  struct Case {
    std::string_view key;
    std::string_view mac;
    bool ofDevice;
  };
  // A plain prefix check would not do: after the MAC the key must either end or go on with a
  // colon. What follows the colon does not matter, so a key with nothing behind it still belongs.
  const Case cases[] = {
      {"001122AABBCC", "001122AABBCC", true},
      {"001122AABBCC:0", "001122AABBCC", true},
      {"001122AABBCC:", "001122AABBCC", true},
      {"001122AABBCC0:1", "001122AABBCC", false},  // another device whose MAC extends this one
      {"001122AABBCCDD", "001122AABBCC", false},
      {"001122AABB", "001122AABBCC", false},
      {"001122AABBCC:0", "001122AABBCD", false},
      {"", "001122AABBCC", false},
  };
  for (const auto& [key, mac, ofDevice] : cases) {
    SCOPED_TRACE(std::string(key) + " / " + std::string(mac));
    EXPECT_EQ(isKeyOfDevice(key, mac), ofDevice);
  }
}

TEST(ErrorMessageKeys, NameTheTextOfEachCode) {
  struct Case {
    std::string_view code;
    i18n::MessageKey key;
  };
  // Codes are matched with their case, so "HTTP" gets the same fallback as an empty code.
  const Case cases[] = {
      {"unreachable", "error.unreachable"},
      {"locked", "error.locked"},
      {"badJson", "error.badJson"},
      {"badStatus", "error.badStatus"},
      {"http", "error.http"},
      {"unexpected", "error.unexpected"},
      {"HTTP", "error.unexpected"},
      {"", "error.unexpected"},
  };
  for (const auto& [code, key] : cases) {
    SCOPED_TRACE(std::string(code));
    EXPECT_EQ(errorMessageKey(code), key);
  }
}

}  // namespace
}  // namespace velmora::project
