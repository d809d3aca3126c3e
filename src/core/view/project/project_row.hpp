#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/view/rows/device_row.hpp"

namespace velmora::view {

// A row of the project page with its identity in the list. A project may hold one MAC twice, so
// the entity key alone is not unique: the id joins to it the how-many-th device of that MAC the
// row belongs to ("1/<entityKey>", "2/<entityKey>"). Removing another device never renames a
// row.
struct ProjectRow {
  std::string id;
  view::DeviceRow row;
};

// Rows under one heading, with their ids.
struct ProjectRowGroup {
  std::string key;
  std::string title;
  std::vector<ProjectRow> items;
};

// The id of the row of `entityKey` on the `occurrence`-th device of its MAC.
[[nodiscard]] inline std::string rowIdOf(int occurrence, std::string_view entityKey) {
  return std::to_string(occurrence) + "/" + std::string(entityKey);
}

}  // namespace velmora::view
