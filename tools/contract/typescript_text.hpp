#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace velmora::contract {

// Text as a TypeScript string literal (a JSON string, which TypeScript reads as the same text).
[[nodiscard]] std::string quoted(std::string_view text);

// A JSON value as a TypeScript expression: objects become object literals, so that the type
// check refuses a member the declared type lacks.
[[nodiscard]] std::string literal(const nlohmann::json& value);

// The first lines of every generated module: what made it and that it is not to be edited.
[[nodiscard]] std::string generatedHeader(std::string_view what);

}  // namespace velmora::contract
