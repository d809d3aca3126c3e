/*
 * Records what a removal is about to take and puts it back later. The three functions
 * projectDeletion, deviceRemoval and labelRemoval change nothing: they must be given the file as
 * it is before the removal, and return none when there is nothing to remove. withRemovalUndone
 * then works on whatever the file has become since, so the undone overloads allow for shorter
 * lists, items that are back already and references set in the meantime. They return a new file
 * and leave the given one unchanged.
 */
#include "core/project/removal.hpp"

#include <algorithm>
#include <iterator>

#include "core/project/entity_key.hpp"

namespace velmora::project {
// Named rather than anonymous: under the unity build this file shares a unit with others that
// have helpers of the same names.
namespace removal_steps {

const std::vector<Label>& labelsOf(const Project& project, LabelList list) {
  return list == LabelList::Rooms ? project.rooms : project.categories;
}

std::vector<Label>& labelsOf(Project& project, LabelList list) {
  return list == LabelList::Rooms ? project.rooms : project.categories;
}

// Gives a reference into the assignment itself, so writing to the result changes that assignment.
std::optional<std::string>& referenceOf(Assignment& assignment, LabelList list) {
  return list == LabelList::Rooms ? assignment.roomId : assignment.categoryId;
}

template <typename Item>
void insertAt(std::vector<Item>& items, std::size_t place, Item item) {
  // The list may have become shorter since the place was recorded: place 4 in a list of 2 is cut
  // to 2 and the item goes to the end.
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(std::min(place, items.size())),
               std::move(item));
}

bool hasLabel(const Project& project, LabelList list, const std::optional<std::string>& id) {
  return id && std::ranges::any_of(labelsOf(project, list),
                                   [&id](const Label& label) { return label.id == *id; });
}

// The project with that id changed, every other shared as it was.
ProjectFile withProjectChanged(const ProjectFile& file, std::string_view id,
                               const ProjectChange& change) {
  // Copies the pointers, not the projects. When no project has the id any more, the result equals
  // the given file and the undo has no effect.
  ProjectFile result = file;
  for (auto& project : result.projects) {
    if (project->id == id) project = std::make_shared<const Project>(change(*project));
  }
  return result;
}

ProjectFile undone(const ProjectFile& file, const DeletedProject& deleted) {
  const bool stillThere = std::ranges::any_of(
      file.projects, [&deleted](const auto& project) { return project->id == deleted.project->id; });
  // Makes a second undo of the same deletion harmless: the project is not added twice and the
  // active id is not touched.
  if (stillThere) return file;
  ProjectFile result = file;
  insertAt(result.projects, deleted.place, deleted.project);
  // A project that was active becomes so again, even if another was selected since; otherwise the
  // present selection stays.
  if (deleted.wasActive) result.activeProjectId = deleted.project->id;
  return result;
}

ProjectFile undone(const ProjectFile& file, const RemovedDevice& removed) {
  return withProjectChanged(file, removed.projectId, [&removed](const Project& project) {
    // deviceRemoval returns no record with an empty list, which front() relies on, and the devices
    // in one record share the same mac.
    const auto& mac = removed.devices.front().second.mac;
    // The device may have been added again since the removal. Taking it out first keeps it from
    // standing in the list twice.
    Project result = withoutDevice(project, mac);
    // Places are indexes in the old list in ascending order, and must be used in that order. With
    // places 0 and 2 and X, Y left, the first insert gives M, X, Y and the second M, X, M, Y; the
    // other way round the second M would end up last.
    for (const auto& [place, device] : removed.devices) insertAt(result.devices, place, device);
    for (auto [key, assignment] : removed.assignments) {
      // A room or category removed in between is not referred to again.
      if (!hasLabel(result, LabelList::Rooms, assignment.roomId)) assignment.roomId.reset();
      if (!hasLabel(result, LabelList::Categories, assignment.categoryId)) {
        assignment.categoryId.reset();
      }
      // An assignment left empty by the resets above is not put back. Otherwise the recorded one
      // replaces what stands under the key.
      if (!isEmptyAssignment(assignment)) result.assignments.insert_or_assign(key, assignment);
    }
    return result;
  });
}

ProjectFile undone(const ProjectFile& file, const RemovedLabel& removed) {
  return withProjectChanged(file, removed.projectId, [&removed](const Project& project) {
    Project result = project;
    auto& labels = labelsOf(result, removed.list);
    const bool stillThere = std::ranges::any_of(
        labels, [&removed](const Label& label) { return label.id == removed.label.id; });
    // Even when the label is there already, the references below are still restored.
    if (!stillThere) insertAt(labels, removed.place, removed.label);
    for (const auto& [key, before] : removed.assignments) {
      const auto found = result.assignments.find(key);
      // With nothing under the key now, the whole earlier assignment returns, including its name
      // and its other reference.
      if (found == result.assignments.end()) {
        result.assignments.emplace(key, before);
        continue;
      }
      auto& reference = referenceOf(found->second, removed.list);
      // Fills only an empty reference, so a room or category chosen since the removal wins over
      // the old one.
      if (!reference) reference = removed.label.id;
    }
    return result;
  });
}

}  // namespace removal_steps

std::optional<Removal> projectDeletion(const ProjectFile& file, std::string_view id) {
  const auto found = std::ranges::find_if(
      file.projects, [id](const auto& project) { return project->id == id; });
  if (found == file.projects.end()) return std::nullopt;
  return DeletedProject{.project = *found,
                        .place = static_cast<std::size_t>(found - file.projects.begin()),
                        .wasActive = file.activeProjectId == id};
}

std::optional<Removal> deviceRemoval(const ProjectFile& file, std::string_view mac) {
  const auto active = findActiveProject(file);
  if (!active) return std::nullopt;
  RemovedDevice removed{.projectId = active->id, .devices = {}, .assignments = {}};
  for (std::size_t place = 0; place < active->devices.size(); ++place) {
    // Collects every device with this mac, not just the first, each with its index in the full
    // list before anything is taken out.
    if (active->devices[place].mac == mac) removed.devices.emplace_back(place, active->devices[place]);
  }
  if (removed.devices.empty()) return std::nullopt;
  for (const auto& [key, assignment] : active->assignments) {
    if (isKeyOfDevice(key, mac)) removed.assignments.emplace(key, assignment);
  }
  return removed;
}

std::optional<Removal> labelRemoval(const ProjectFile& file, LabelList list, std::string_view id) {
  const auto active = findActiveProject(file);
  if (!active) return std::nullopt;
  const auto& labels = removal_steps::labelsOf(*active, list);
  const auto found =
      std::ranges::find_if(labels, [id](const Label& label) { return label.id == id; });
  if (found == labels.end()) return std::nullopt;
  RemovedLabel removed{.projectId = active->id,
                       .list = list,
                       .label = *found,
                       .place = static_cast<std::size_t>(found - labels.begin()),
                       .assignments = {}};
  // Copied on purpose: referenceOf takes an assignment that can be changed, and the active project
  // is const. An absent reference never equals the id, so such entries are passed over.
  for (auto [key, assignment] : active->assignments) {
    if (removal_steps::referenceOf(assignment, list) == id) removed.assignments.emplace(key, assignment);
  }
  return removed;
}

ProjectFile withRemovalUndone(const ProjectFile& file, const Removal& removal) {
  // The overload is chosen by the type held in the variant, so a new kind of removal does not
  // compile until it has an undone of its own.
  return std::visit([&file](const auto& removed) { return removal_steps::undone(file, removed); }, removal);
}

}  // namespace velmora::project
