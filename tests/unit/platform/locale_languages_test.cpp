/*
 * Tests how the user's languages are read from the locale variables. languageTagOfLocale turns one
 * locale name into a language tag, and languagesFromEnvironment picks the variable that counts and
 * gives the tags of its entries in order. An empty list means that the environment names no
 * language.
 */
#include "platform/linux/locale_languages.hpp"

#include <gtest/gtest.h>

#include "fake_environment.hpp"

namespace velmora::platform {
namespace {

TEST(LanguageTagOfLocale, CutsCodesetAndModifierAndUsesHyphens) {
  struct Case {
    const char* locale;
    std::optional<std::string> tag;
  };
  // The name is cut at the first "." or "@", so the hyphens inside "ISO-8859-15" never reach the
  // tag. C and POSIX must be recognised after the cut, otherwise "C.UTF-8" would give the tag "C".
  const Case cases[] = {
      {"fr_CA.UTF-8", "fr-CA"},
      {"de_DE@euro", "de-DE"},
      {"hr", "hr"},
      {"hr_HR", "hr-HR"},
      {"es_ES.ISO-8859-15@euro", "es-ES"},
      {"sr_RS@latin", "sr-RS"},
      {"en_US.utf8", "en-US"},
      {"de.UTF-8", "de"},
      {"C", std::nullopt},
      {"POSIX", std::nullopt},
      {"C.UTF-8", std::nullopt},
      {"", std::nullopt},
      {".UTF-8", std::nullopt},
      {"@euro", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    EXPECT_EQ(languageTagOfLocale(c.locale), c.tag);
  }
}

TEST(LanguagesFromEnvironment, FollowsThePrecedenceOfTheLocaleVariables) {
  using Tags = std::vector<std::string>;
  struct Case {
    const char* what;
    std::map<std::string, std::string, std::less<>> variables;
    Tags tags;
  };
  // The first variable that is not empty decides, in the order LANGUAGE, LC_ALL, LC_MESSAGES,
  // LANG. It decides even when it yields no tag: with LC_ALL=C, the German LANG is not used. Only
  // LANGUAGE is shown as a list; ":de::C:POSIX:fr_FR@euro:" splits into seven entries, of which
  // two name a language.
  const Case cases[] = {
      {"nothing set", {}, {}},
      {"LANG alone", {{"LANG", "hr_HR.UTF-8"}}, {"hr-HR"}},
      {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "es_ES"}, {"LANG", "hr_HR"}}, {"es-ES"}},
      {"LC_ALL over LC_MESSAGES and LANG",
       {{"LC_ALL", "fr_FR"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "hr_HR"}},
       {"fr-FR"}},
      {"LANGUAGE list over everything",
       {{"LANGUAGE", "de_AT:fr:en_GB"}, {"LC_ALL", "es_ES"}, {"LANG", "hr_HR"}},
       {"de-AT", "fr", "en-GB"}},
      {"empty LANGUAGE is passed over", {{"LANGUAGE", ""}, {"LANG", "de_DE.UTF-8"}}, {"de-DE"}},
      {"empty LC_ALL is passed over", {{"LC_ALL", ""}, {"LC_MESSAGES", "fr_CA"}}, {"fr-CA"}},
      {"empty entries and C in the list are dropped",
       {{"LANGUAGE", ":de::C:POSIX:fr_FR@euro:"}},
       {"de", "fr-FR"}},
      {"C locale names no language even over LANG", {{"LC_ALL", "C"}, {"LANG", "de_DE"}}, {}},
      {"C.UTF-8 names no language", {{"LANG", "C.UTF-8"}}, {}},
      {"POSIX names no language", {{"LC_MESSAGES", "POSIX"}}, {}},
      {"a list holding only C", {{"LANGUAGE", "C"}, {"LANG", "de_DE"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(languagesFromEnvironment(fakeEnvironment(c.variables)), c.tags);
  }
}

}  // namespace
}  // namespace velmora::platform
