#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace velmora::text {

// The deepest nesting of arrays and objects accepted from outside text. Device replies nest a
// handful of levels (a status reply about four), so 64 leaves ample room for any real device
// while keeping every later walk of the value shallow: nlohmann's parser itself is iterative,
// but copying, comparing and writing a value recurse once per level.
inline constexpr std::size_t DEFAULT_MAX_JSON_DEPTH = 64;

// Whether the brackets of a JSON text, outside of its strings, nest deeper than `limit`. Text that
// is not well-formed still gets a depth, so this may run before any parser sees the text.
[[nodiscard]] bool nestsDeeperThan(std::string_view text, std::size_t limit) noexcept;

// Parses text as exactly one JSON value (surrounding whitespace allowed). None when the text is
// not JSON, holds invalid UTF-8 in a string, or nests arrays and objects deeper than maxDepth
// (a scalar has depth 0, "[]" depth 1). Never throws.
[[nodiscard]] std::optional<nlohmann::json> parseJsonBounded(
    std::string_view text, std::size_t maxDepth = DEFAULT_MAX_JSON_DEPTH) noexcept;

}  // namespace velmora::text
