/*
 * Renames over-long room and category ids and drops devices with over-long MACs, on its own copy
 * of the project. Each label list fills its own map from old to new id, and the assignments then
 * follow those maps, so the labels have to be renamed first.
 */
#include "core/project/long_ids.hpp"

#include <map>
#include <string>
#include <utility>

#include "core/project/new_id.hpp"

namespace velmora::project {
namespace {

using Renames = std::map<std::string, std::string, std::less<>>;

void renameOverLong(std::vector<Label>& labels, Renames& renames) {
  for (Label& label : labels) {
    if (!isOverLong(label.id)) continue;
    // Two labels may share an id; they share the new one too.
    const auto [entry, added] = renames.try_emplace(label.id, newId());
    label.id = entry->second;
  }
}

// An id that is not in the map stays as it is, even when no label has it.
void follow(std::optional<std::string>& id, const Renames& renames) {
  if (!id) return;
  if (const auto found = renames.find(*id); found != renames.end()) id = found->second;
}

}  // namespace

Project withUsableIds(Project project, bool& changed) {
  Renames rooms;
  Renames categories;
  renameOverLong(project.rooms, rooms);
  renameOverLong(project.categories, categories);
  if (!rooms.empty() || !categories.empty()) {
    // The flag is raised here but never cleared, so a caller may pass one that is already true.
    changed = true;
    for (auto& [key, assignment] : project.assignments) {
      follow(assignment.roomId, rooms);
      follow(assignment.categoryId, categories);
    }
  }
  if (std::erase_if(project.devices,
                    [](const SavedDevice& device) { return isOverLong(device.mac); }) > 0) {
    changed = true;
  }
  return project;
}

}  // namespace velmora::project
