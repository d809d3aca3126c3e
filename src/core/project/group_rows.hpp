#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/project/project.hpp"

namespace velmora::project {

// How the project page groups its rows.
enum class GroupMode { Room, Category, None };

// "room", "category" or "none".
[[nodiscard]] std::string_view groupModeText(GroupMode mode) noexcept;

// The mode written exactly as groupModeText writes it, else none.
[[nodiscard]] std::optional<GroupMode> parseGroupMode(std::string_view text) noexcept;

// A group as positions in the grouped list, so that a caller can carry along what it keeps
// beside each row (such as the row's id on the page).
struct RowIndexGroup {
  std::string key;
  std::string title;
  std::vector<std::size_t> indexes;  // into the grouped rows, in their order; never empty
};

// The rows, given by their entity keys, grouped by the room or category that the project assigns
// to each:
// one group per label that has rows, in the project's order of the labels, then the rows without
// a label (none assigned, or one the project no longer has) under `unassignedTitle`. Without a
// project or in mode None all rows form one untitled group. No group is ever empty, so no rows
// give no groups.
[[nodiscard]] std::vector<RowIndexGroup> groupRowIndexes(std::span<const std::string_view> rows,
                                                          const Project* project, GroupMode mode,
                                                          std::string_view unassignedTitle);

}  // namespace velmora::project
