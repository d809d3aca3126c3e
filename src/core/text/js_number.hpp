#pragma once

#include <string>

namespace velmora::text {

// Writes a number the way JavaScript's String(number) does: the shortest digits that read back
// as the same double, plain notation from 1e-6 up to below 1e21 and exponent notation outside
// ("2", "2.5", "0.1", "1e+21", "1.5e-7"), "NaN", "Infinity" and "-Infinity". The result never
// depends on the process locale.
[[nodiscard]] std::string formatJsNumber(double value);

}  // namespace velmora::text
