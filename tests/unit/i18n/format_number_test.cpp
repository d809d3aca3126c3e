/*
 * Checks how power and percent values are written in the supported languages, comparing whole
 * strings including separators and the space before the unit. The translator passed in decides the
 * form.
 */
#include "core/i18n/format_number.hpp"

#include <gtest/gtest.h>

#include "core/i18n/translator.hpp"

namespace velmora::i18n {
namespace {

TEST(FormatNumber, PowerInEachLanguagesForm) {
  struct Case {
    Language language;
    double watts;
    const char* expected;
  };
  // The rows fix the rounding: 7.26 gives 7.3, 99.96 rounds up to 100 and loses its decimal, and
  // -0.01 becomes 0 without a minus sign. French uses U+202F between groups and U+00A0 before the
  // unit, which look like ordinary spaces in a failure message.
  const Case cases[] = {
      {Language::En, 0, "0 W"},
      {Language::En, 7.26, "7.3 W"},
      {Language::En, 12.5, "12.5 W"},
      {Language::En, 41.0, "41 W"},
      {Language::En, 99.96, "100 W"},
      {Language::En, 230.4, "230 W"},
      {Language::En, 2345.6, "2,346 W"},
      {Language::En, -15.5, "-15.5 W"},
      {Language::En, -0.01, "0 W"},
      {Language::De, 12.5, "12,5 W"},
      {Language::De, 2345.6, "2.346 W"},
      {Language::Fr, 12.5, "12,5\u00a0W"},
      {Language::Fr, 1234567, "1\u202f234\u202f567\u00a0W"},
      {Language::Es, 0.5, "0,5 W"},
      {Language::Hr, 3000, "3.000 W"},
  };
  for (const auto& [language, watts, expected] : cases) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(formatPower(translatorFor(language), watts), expected);
  }
}

TEST(FormatNumber, PercentInEachLanguagesForm) {
  EXPECT_EQ(formatPercent(translatorFor(Language::En), 40), "40%");
  EXPECT_EQ(formatPercent(translatorFor(Language::De), 0), "0 %");
  EXPECT_EQ(formatPercent(translatorFor(Language::Fr), 100), "100\u00a0%");
}

}  // namespace
}  // namespace velmora::i18n
