#include "core/storage/store_text.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

#include "core/storage/store_members.hpp"
#include "core/text/json_bounded.hpp"

namespace velmora::storage {
namespace {

using nlohmann::json;

constexpr double TWO_POW_63 = 9223372036854775808.0;
constexpr double TWO_POW_64 = 18446744073709551616.0;

// Turns a whole floating-point number into an integer value so that the writer prints "2", not
// "2.0". Numbers outside the 64-bit range have no integer twin and stay as they are.
json wholeNumberAsInteger(double number) {
  if (!std::isfinite(number) || std::trunc(number) != number) return number;
  if (number >= -TWO_POW_63 && number < TWO_POW_63) {
    return static_cast<std::int64_t>(number);
  }
  if (number >= 0 && number < TWO_POW_64) return static_cast<std::uint64_t>(number);
  return number;
}

// Depth is bounded by the caller: values that came from a file passed parseStoreText, and the
// values the program builds are shallow.
void normaliseNumbers(json& value) {
  if (value.is_number_float()) {
    value = wholeNumberAsInteger(value.get<double>());
    return;
  }
  if (value.is_structured()) {
    for (auto& element : value) normaliseNumbers(element);
  }
}

}  // namespace

std::optional<Store> parseStoreText(std::string text) {
  // Checked before the parser runs, so that a hostile nesting costs one pass and no memory.
  if (text::nestsDeeperThan(text, MAX_STORE_DEPTH)) return std::nullopt;
  // Validating builds nothing; the members are then cut out of the text.
  if (!json::accept(text)) return std::nullopt;
  return splitStoreMembers(std::move(text));
}

std::string formatStoreValue(const json& value) {
  json normalised = value;
  normaliseNumbers(normalised);
  return normalised.dump(2, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace);
}

void appendStoreValue(std::string& out, const json& value, int indent) {
  const std::string written = formatStoreValue(value);
  // Strings are written with their line breaks escaped, so every line break is the layout's own.
  const std::string lineBreak = "\n" + std::string(static_cast<std::size_t>(2 * indent), ' ');
  for (const char c : written) {
    if (c == '\n') {
      out += lineBreak;
    } else {
      out += c;
    }
  }
}

std::string formatStore(const Store& store) {
  if (store.empty()) return "{}";
  std::string text = "{";
  bool first = true;
  for (const auto& [key, value] : store) {
    text += first ? "\n  " : ",\n  ";
    first = false;
    appendStoreValue(text, key, 1);
    text += ": ";
    value.appendStoreForm(text, 1);
  }
  text += "\n}";
  return text;
}

}  // namespace velmora::storage
