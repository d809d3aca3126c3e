#pragma once

#include <cstddef>

#include "core/project/project.hpp"

namespace velmora::project {

// The longest id (of a project, room or category) and MAC that the program keeps from a file.
// The page names projects, labels and rows by them in its commands, which carry texts of
// bounded size; the program's own ids are about twenty characters and MACs twelve, so only a
// hand-edited file holds longer ones.
inline constexpr std::size_t MAX_STORED_ID_BYTES = 256;

[[nodiscard]] inline bool isOverLong(std::string_view id) noexcept {
  return id.size() > MAX_STORED_ID_BYTES;
}

// The project with each room and category id beyond the limit replaced by a new id (the
// assignments that named it follow), and each device whose MAC is beyond the limit dropped, as
// any other unusable device is. Sets `changed` when anything was replaced or dropped. The
// project's own id is the caller's, since the active project id follows it.
[[nodiscard]] Project withUsableIds(Project project, bool& changed);

}  // namespace velmora::project
