#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::devsim {

// A request target split into its path and its query parameters. The devices' own clients send
// plain ASCII values, so no percent-decoding is done; a repeated name keeps its first value.
struct RequestTarget {
  std::string path;
  std::map<std::string, std::string, std::less<>> query;

  [[nodiscard]] std::optional<std::string_view> param(std::string_view name) const;
};

[[nodiscard]] RequestTarget parseRequestTarget(std::string_view target);

// A decimal number of at most six digits, as a channel or instance number; none otherwise.
[[nodiscard]] std::optional<unsigned> parseIndex(std::string_view text);

}  // namespace velmora::devsim
