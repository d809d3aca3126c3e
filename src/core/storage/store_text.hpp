#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "core/storage/store.hpp"

namespace velmora::storage {

// Deeper nesting than this makes a store text unreadable. Writing a value back is recursive, so a
// bound keeps a hostile or damaged file from exhausting the stack.
inline constexpr int MAX_STORE_DEPTH = 256;

// Reads the text of a store file. Gives no value unless the text is one JSON object of at most
// MAX_STORE_DEPTH levels (a UTF-8 byte-order mark in front is accepted). Each member is kept as
// its text (StoreValue::fromJsonText) rather than as a tree, and the largest one takes over the
// given text's memory, so reading a file costs little more than its size. Of two members with
// one name the last counts. Never throws but for want of memory.
[[nodiscard]] std::optional<Store> parseStoreText(std::string text);

// Writes a JSON value in the form of the store files: members of objects in ascending byte order
// of their keys, two spaces of indentation per level, ": " after a key, "{}" and "[]" for empty
// containers, and nothing after the last bracket. Only '"', '\\' and control characters below
// U+0020 are escaped; other characters are written as they are, and bytes that are not valid
// UTF-8 become U+FFFD. Whole numbers within the 64-bit range are written as plain digits even
// when they were read as 2.0; every other number is written in the shortest form that reads back
// as the same double (2.5, 0.1, 1e-07, 1e+20). Never throws on any value.
[[nodiscard]] std::string formatStoreValue(const nlohmann::json& value);

// Appends formatStoreValue of `value`, every line after the first indented by `indent` further
// levels, as a value nested that deep stands in the file.
void appendStoreValue(std::string& out, const nlohmann::json& value, int indent);

// The whole text of a store file: its members as one JSON object, in the form above.
[[nodiscard]] std::string formatStore(const Store& store);

}  // namespace velmora::storage
