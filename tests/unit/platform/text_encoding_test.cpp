/*
 * Tests the two conversions that make text from the system valid UTF-8. utf16ToUtf8 converts
 * UTF-16 and repairUtf8 cleans text that should already be UTF-8. Neither gives up on bad input:
 * what can't be decoded becomes U+FFFD, the bytes EF BF BD, and the text around it is kept.
 */
#include "platform/text_encoding.hpp"

#include <gtest/gtest.h>

namespace velmora::platform {
namespace {

TEST(Utf16ToUtf8, ConvertsAndReplacesUnpairedSurrogates) {
  struct Case {
    const char* what;
    std::u16string input;
    std::string expected;
  };
  const Case cases[] = {
      {"empty", u"", ""},
      {"ASCII with a quotation mark", u"WLAN \"2\"", "WLAN \"2\""},
      {"two-byte letters", u"LAN-Verbindung \u00E4\u00F6", "LAN-Verbindung \xC3\xA4\xC3\xB6"},
      {"three-byte letters", u"\u20AC\uFFFF", "\xE2\x82\xAC\xEF\xBF\xBF"},
      {"surrogate pair", u"a\U0001F600b",
       "a\xF0\x9F\x98\x80"
       "b"},
      {"highest code point", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
      {"lone high surrogate at the end", std::u16string{u'a', 0xD83D}, "a\xEF\xBF\xBD"},
      {"lone high surrogate before a letter", std::u16string{0xD83D, u'b'},
       "\xEF\xBF\xBD"
       "b"},
      {"lone low surrogate", std::u16string{0xDE00, u'c'},
       "\xEF\xBF\xBD"
       "c"},
      {"two high surrogates then a low one", std::u16string{0xD83D, 0xD83D, 0xDE00},
       "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
      {"reversed pair", std::u16string{0xDE00, 0xD83D}, "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"embedded null", std::u16string{u'a', 0, u'b'}, std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(utf16ToUtf8(c.input), c.expected);
  }
}

TEST(RepairUtf8, KeepsValidTextAndReplacesEveryBadByte) {
  struct Case {
    const char* what;
    std::string input;
    std::string expected;
  };
  // One replacement stands for each bad byte, not for each broken sequence: the truncated E2 82
  // gives two and F4 90 80 80 gives four. Overlong forms and encoded surrogates have well-shaped
  // bytes, so the decoded value has to be checked as well.
  const Case cases[] = {
      {"empty", "", ""},
      {"ASCII", "eth0", "eth0"},
      {"valid multi-byte", "lan-\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80",
       "lan-\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"lone byte 0xFF", "x\xFF", "x\xEF\xBF\xBD"},
      {"stray continuation byte",
       "\x80"
       "a",
       "\xEF\xBF\xBD"
       "a"},
      {"truncated sequence at the end", "a\xE2\x82", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"lead byte before ASCII",
       "\xC3"
       "a",
       "\xEF\xBF\xBD"
       "a"},
      {"overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"overlong three-byte form", "\xE0\x80\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"encoded surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"highest code point stays", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(repairUtf8(c.input), c.expected);
  }
}

}  // namespace
}  // namespace velmora::platform
