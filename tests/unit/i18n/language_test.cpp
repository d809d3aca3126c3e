/*
 * Checks the language tables, the strict parsing of language codes and the looser detection from a
 * list of preferred tags. Parsing accepts only the exact lower-case code, while detection ignores
 * case and anything after the first hyphen. The same input, such as "de-DE", can therefore fail
 * the one and pass the other.
 */
#include "core/i18n/language.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/i18n/detect_language.hpp"

namespace velmora::i18n {
namespace {

TEST(Language, TablesFollowTheSelectOrder) {
  const std::vector<std::string_view> tags{"de", "en", "es", "fr", "hr"};
  const std::vector<std::string_view> names{"Deutsch", "English", "Español", "Français",
                                            "Hrvatski"};
  // An assertion that ends the test, because the loop below indexes tags and names by the size of
  // LANGUAGES.
  ASSERT_EQ(LANGUAGES.size(), tags.size());
  for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
    SCOPED_TRACE(tags[i]);
    EXPECT_EQ(languageTag(LANGUAGES[i]), tags[i]);
    EXPECT_EQ(languageName(LANGUAGES[i]), names[i]);
    EXPECT_EQ(LANGUAGE_NAMES[i].language, LANGUAGES[i]);
    EXPECT_EQ(languageFromTag(tags[i]), LANGUAGES[i]);
  }
  EXPECT_EQ(languageTag(FALLBACK_LANGUAGE), "en");
}

TEST(Language, OnlyExactCodesAreLanguages) {
  struct Case {
    std::string_view value;
    bool expected;
  };
  // The last value has an explicit length of 3 because a view built from the bare literal would
  // end at the null and hold only "e".
  const Case cases[] = {
      {"de", true},   {"hr", true},
      {"FR", false},  {"de-DE", false},
      {"en ", false}, {"", false},
      {"it", false},  {"d", false},
      {"deu", false}, {std::string_view("e\0n", 3), false},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(std::string(value));
    EXPECT_EQ(isLanguage(value), expected);
    EXPECT_EQ(languageFromTag(value).has_value(), expected);
  }
}

TEST(DetectLanguage, TakesTheFirstSupportedPrimaryLanguage) {
  struct Case {
    std::vector<std::string> tags;
    Language expected;
  };
  // An underscore does not separate the primary language, so "de_DE" alone falls back to En, and
  // with "es" after it gives Es. An empty tag and "-de" have no primary part and are skipped,
  // whereas "Fr-" still counts as French.
  const Case cases[] = {
      {{"pt-BR", "fr-CA"}, Language::Fr},
      {{"zh-Hans-CN"}, Language::En},
      {{"EN-gb"}, Language::En},
      {{"de-AT"}, Language::De},
      {{"DE"}, Language::De},
      {{"hr", "de"}, Language::Hr},
      {{"es-419"}, Language::Es},
      {{"de_DE"}, Language::En},
      {{"de_DE", "es"}, Language::Es},
      {{"", "-de", "Fr-"}, Language::Fr},
      {{"it", "nl-BE", "x-klingon", "HR-hr"}, Language::Hr},
      {{"fra", "en-", "de"}, Language::En},
      {{}, Language::En},
  };
  for (const auto& [tags, expected] : cases) {
    std::string trace;
    for (const auto& tag : tags) trace += "[" + tag + "]";
    SCOPED_TRACE(trace);
    EXPECT_EQ(detectLanguage(tags), expected);
  }
}

}  // namespace
}  // namespace velmora::i18n
