#include "core/storage/store_text.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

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

std::optional<Store> parseStoreText(std::string_view text) {
  bool tooDeep = false;
  const json::parser_callback_t limitDepth = [&tooDeep](int depth, json::parse_event_t event,
                                                        json&) {
    const bool opens =
        event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth >= MAX_STORE_DEPTH) {
      tooDeep = true;
      return false;  // skips the container instead of building it
    }
    return true;
  };
  json parsed = json::parse(text, limitDepth, /*allow_exceptions=*/false);
  if (tooDeep || !parsed.is_object()) return std::nullopt;

  Store store;
  for (auto& [key, value] : parsed.items()) store.emplace(key, std::move(value));
  return store;
}

std::string formatStoreValue(const json& value) {
  json normalised = value;
  normaliseNumbers(normalised);
  return normalised.dump(2, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace);
}

std::string formatStore(const Store& store) {
  json object = json::object();
  for (const auto& [key, value] : store) object[key] = value;
  return formatStoreValue(object);
}

}  // namespace velmora::storage
