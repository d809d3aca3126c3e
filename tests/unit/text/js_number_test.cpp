/*
 * Checks the number format against JavaScript's own, from zeros and shortest fractions to the
 * largest and smallest doubles and the values that are not finite.
 */
#include "core/text/js_number.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace velmora::text {
namespace {

TEST(FormatJsNumber, WritesNumbersAsJavaScriptDoes) {
  struct Case {
    double value;
    const char* expected;
  };
  // Two pairs of cases mark where the exponent form begins: 1e20 is written in digits and 1e21 is
  // not, 0.000001 is written in digits and 1e-7 is not. The exponent has no padding zero, and
  // negative zero loses its sign.
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.0, "1"},
      {2.0, "2"},
      {2.5, "2.5"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {100.0, "100"},
      {123.456, "123.456"},
      {1e20, "100000000000000000000"},
      {123456789012345680000.0, "123456789012345680000"},
      {1e21, "1e+21"},
      {1.5e21, "1.5e+21"},
      {0.000001, "0.000001"},
      {0.000123, "0.000123"},
      {1e-7, "1e-7"},
      {-1.5e-7, "-1.5e-7"},
      {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
      {std::numeric_limits<double>::denorm_min(), "5e-324"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(formatJsNumber(value), expected);
  }
}

}  // namespace
}  // namespace velmora::text
