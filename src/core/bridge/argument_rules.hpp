#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora::bridge {

enum class ArgKind : std::uint8_t { String, Integer, Boolean };

// One named argument of a command. Names and the oneOf table point to constants that outlive
// the command table.
struct ArgRule {
  std::string_view name;
  ArgKind kind = ArgKind::String;
  // Strings: the longest accepted text in bytes.
  std::size_t maxBytes = 0;
  // Strings: when not empty, the only accepted values.
  std::span<const std::string_view> oneOf = {};
  // Integers: the accepted range.
  std::int64_t minValue = 0;
  std::int64_t maxValue = 0;
  // Whether the argument may be left out.
  bool optional = false;
};

// Checks a command's arguments: a JSON object holding exactly the named arguments (an optional
// one may be left out), each of its kind and within its size. Returns the refusal text, or none when the arguments pass.
[[nodiscard]] std::optional<std::string> checkArguments(const nlohmann::json& args,
                                                        std::span<const ArgRule> rules);

}  // namespace velmora::bridge
