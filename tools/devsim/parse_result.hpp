#pragma once

#include <optional>
#include <string>
#include <utility>

namespace velmora::devsim {

// The outcome of reading a description: a value, or the reason why there is none.
template <class T>
struct ParseResult {
  std::optional<T> value;
  std::string error;

  static ParseResult failure(std::string why) { return ParseResult{std::nullopt, std::move(why)}; }
  explicit operator bool() const { return value.has_value(); }
};

}  // namespace velmora::devsim
