#include "core/text/js_number.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace velmora::text {

namespace {

// The shortest round-trip digits of a finite, positive value and its decimal exponent, such
// that value = 0.d1d2...dk * 10^pointPosition (pointPosition is JavaScript's "n").
struct DecimalDigits {
  std::string digits;
  int pointPosition = 0;
};

DecimalDigits decimalDigits(double value) {
  // Scientific form of std::to_chars gives "d.ddde+XX" with the shortest round-trip digits and
  // never consults the locale.
  std::array<char, 64> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                          std::chars_format::scientific);
  const std::string_view text(buffer.data(), error == std::errc{} ? end - buffer.data() : 0);

  DecimalDigits result;
  const auto exponentAt = text.find('e');
  for (char c : text.substr(0, exponentAt)) {
    if (c != '.') result.digits += c;
  }
  int exponent = 0;
  if (exponentAt != std::string_view::npos) {
    auto exponentText = text.substr(exponentAt + 1);
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  }
  result.pointPosition = exponent + 1;
  return result;
}

std::string exponentSuffix(int exponent) {
  std::array<char, 16> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), exponent).ptr;
  return std::string(exponent < 0 ? "e" : "e+") + std::string(buffer.data(), end);
}

std::string formatPositive(double value) {
  const auto [digits, n] = decimalDigits(value);
  const int k = static_cast<int>(digits.size());
  if (k <= n && n <= 21) return digits + std::string(static_cast<std::size_t>(n - k), '0');
  if (0 < n && n <= 21) {
    return digits.substr(0, static_cast<std::size_t>(n)) + '.' +
           digits.substr(static_cast<std::size_t>(n));
  }
  if (-6 < n && n <= 0) return "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
  const std::string mantissa = k == 1 ? digits : digits.substr(0, 1) + '.' + digits.substr(1);
  return mantissa + exponentSuffix(n - 1);
}

}  // namespace

std::string formatJsNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (value == 0) return "0";  // Both zeros, as JavaScript writes -0 as "0".
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (value < 0) return '-' + formatPositive(-value);
  return formatPositive(value);
}

}  // namespace velmora::text
