/*
 * Checks the decoding of bytes to UTF-8 text in which ill-formed parts become U+FFFD. A table
 * fixes how many replacements each kind of damage gives, and a last test shows that decoded text
 * is stable.
 */
#include "core/text/utf8_lossy.hpp"

#include <gtest/gtest.h>

#include <string>

namespace velmora::text {
namespace {

// A macro, because only literals join with their neighbours at compile time. The splits also end a
// hex escape: in "\xFC" "che" the c would otherwise be read as a further hex digit.
#define FFFD "\xEF\xBF\xBD"

TEST(DecodeUtf8Lossy, KeepsWellFormedTextAndReplacesEachIllFormedPartOnce) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"empty", "", ""},
      {"ASCII with a zero byte", std::string("a\0b", 3), std::string("a\0b", 3)},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x92\xA1",
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x92\xA1"},
      {"the highest code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"a Latin-1 name", "K\xFC" "che", "K" FFFD "che"},
      {"a stray continuation byte", "a\x80z", "a" FFFD "z"},
      {"a sequence cut short by ASCII", "\xE2\x82" "A", FFFD "A"},
      {"a sequence cut short by the end", "ok\xF0\x9F\x92", "ok" FFFD},
      {"an overlong form", "\xC0\x80", FFFD FFFD},
      {"an overlong three-byte form", "\xE0\x80\x80", FFFD FFFD FFFD},
      {"an encoded surrogate", "\xED\xA0\x80", FFFD FFFD FFFD},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", FFFD FFFD FFFD FFFD},
      {"bytes that never start a sequence", "\xF5\xFE\xFF", FFFD FFFD FFFD},
      {"a lead byte followed by another lead", "\xC3\xC3\xA9", FFFD "\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(decodeUtf8Lossy(c.bytes), c.text);
  }
}

TEST(DecodeUtf8Lossy, EveryByteStringDecodesToTextThatDecodesToItself) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  // Doubling the string also puts byte FF directly before byte 00, a neighbour it would not have
  // in a single run.
  const std::string decoded = decodeUtf8Lossy(all + all);
  EXPECT_EQ(decodeUtf8Lossy(decoded), decoded);
}

}  // namespace
}  // namespace velmora::text
