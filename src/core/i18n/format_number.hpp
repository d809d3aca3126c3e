#pragma once

#include <string>

#include "core/i18n/translate.hpp"

namespace velmora::i18n {

// Numbers in the current language's form: its decimal and group separators come from the
// catalogue ("1,234.5" in English, "1.234,5" in German).
[[nodiscard]] std::string formatDecimal(const Translate& t, double value, int fractionDigits);

// A power reading ("12.5 W", "1,234 W"): one decimal below 100 W where it is not whole, whole
// watts from there on, where a tenth tells nobody anything.
[[nodiscard]] std::string formatPower(const Translate& t, double watts);

// A percentage from 0 to 100 ("40%", "40 %").
[[nodiscard]] std::string formatPercent(const Translate& t, int percent);

}  // namespace velmora::i18n
