#include "core/i18n/format_number.hpp"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace velmora::i18n {
namespace {

constexpr int GROUP_DIGITS = 3;

// The whole part's digits with the group separator between every three.
std::string groupedDigits(std::string_view digits, std::string_view separator) {
  std::string grouped;
  for (std::size_t index = 0; index < digits.size(); ++index) {
    if (index > 0 && (digits.size() - index) % GROUP_DIGITS == 0) grouped += separator;
    grouped += digits[index];
  }
  return grouped;
}

}  // namespace

std::string formatDecimal(const Translate& t, double value, int fractionDigits) {
  if (!std::isfinite(value)) return "\u2014";
  // "%.*f" rounds half away from zero on the decimal text, which is what a reader expects.
  char buffer[64];
  const int written =
      std::snprintf(buffer, sizeof buffer, "%.*f", fractionDigits, std::abs(value));
  if (written <= 0 || static_cast<std::size_t>(written) >= sizeof buffer) return "\u2014";
  const std::string_view text(buffer, static_cast<std::size_t>(written));
  const auto point = text.find('.');
  std::string formatted;
  // A value that rounds to zero is written without a sign.
  if (value < 0 && text.find_first_not_of("0.") != std::string_view::npos) formatted += '-';
  formatted += groupedDigits(text.substr(0, point), t("format.groupSeparator", {}));
  if (point != std::string_view::npos) {
    formatted += t("format.decimalSeparator", {});
    formatted += text.substr(point + 1);
  }
  return formatted;
}

std::string formatPower(const Translate& t, double watts) {
  constexpr double WHOLE_FROM = 100;
  const double tenths = std::round(watts * 10) / 10;
  const bool whole = std::abs(tenths) >= WHOLE_FROM || tenths == std::trunc(tenths);
  return t("device.power", {{"value", formatDecimal(t, watts, whole ? 0 : 1)}});
}

std::string formatPercent(const Translate& t, int percent) {
  return t("device.percent", {{"value", formatDecimal(t, percent, 0)}});
}

}  // namespace velmora::i18n
