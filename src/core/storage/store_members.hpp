#pragma once

#include <optional>
#include <string>

#include "core/storage/store.hpp"

namespace velmora::storage {

// Cuts the members of a JSON object out of its text, each as a value kept as text
// (StoreValue::fromJsonText). `text` must be valid JSON (checked by the caller, which also bounds
// its depth); a value other than an object gives none. The largest member takes over the memory
// of `text` instead of being copied. Of two members with one name the last counts, as with any
// JSON reader that builds a tree.
[[nodiscard]] std::optional<Store> splitStoreMembers(std::string text);

}  // namespace velmora::storage
