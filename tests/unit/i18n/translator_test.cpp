/*
 * Looks up messages through the translator that belongs to each row's language and compares the
 * finished text exactly, so both the wording and the filled-in parameters are pinned down.
 */
#include "core/i18n/translator.hpp"

#include <gtest/gtest.h>

namespace velmora::i18n {
namespace {

TEST(Translator, LooksUpAndFillsInTheGivenLanguage) {
  struct Case {
    Language language;
    MessageKey key;
    MessageParams params;
    std::string_view expected;
  };
  // The last two rows cover mismatched parameters. A placeholder with no value stays in the text
  // as written, and a value with no placeholder is ignored: code=500 does not fill {status}.
  const Case cases[] = {
      {Language::En,
       "range.tooLarge",
       {{"hosts", "65534"}, {"max", "1024"}},
       "Range too large (65534 addresses, 1024 allowed). Choose a smaller one, e.g. /24."},
      {Language::De, "device.channel", {{"number", "2"}}, "Kanal 2"},
      {Language::Fr,
       "scan.presetBlocked",
       {{"reason", "trop grand"}},
       "Non analysable : trop grand"},
      {Language::Hr, "language.label", {}, "Jezik"},
      {Language::Es, "language.label", {}, "Idioma"},
      {Language::En, "device.channel", {}, "Channel {number}"},
      {Language::En, "error.http", {{"code", "500"}}, "Device responded with HTTP {status}."},
  };
  for (const auto& [language, key, params, expected] : cases) {
    SCOPED_TRACE(std::string(languageTag(language)) + " " + std::string(key.name()));
    EXPECT_EQ(translatorFor(language)(key, params), expected);
  }
}

}  // namespace
}  // namespace velmora::i18n
