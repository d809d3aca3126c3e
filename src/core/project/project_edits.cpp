/*
 * Computes changed copies of project files and of single projects. The functions on a ProjectFile
 * copy a list of shared pointers, so an untouched project costs one pointer; those on a Project
 * copy it whole and edit the copy. The two levels meet in withActiveProjectChanged, whose `change`
 * can wrap one of the project edits. The helpers labelsOf and referenceOf let one function serve
 * both rooms and categories, and must agree on which member belongs to which list.
 */
#include "core/project/project_edits.hpp"

#include <algorithm>
#include <utility>

#include "core/project/entity_key.hpp"

namespace velmora::project {
namespace {

std::vector<Label>& labelsOf(Project& project, LabelList list) {
  return list == LabelList::Rooms ? project.rooms : project.categories;
}

std::optional<std::string>& referenceOf(Assignment& assignment, LabelList list) {
  return list == LabelList::Rooms ? assignment.roomId : assignment.categoryId;
}

bool hasProject(const ProjectFile& file, std::string_view id) {
  return std::ranges::any_of(file.projects,
                             [id](const auto& project) { return project->id == id; });
}

}  // namespace

std::shared_ptr<const Project> findActiveProject(const ProjectFile& file) {
  if (!file.activeProjectId) return nullptr;
  // If several projects share the active id, the first one counts here, while
  // withActiveProjectChanged changes all of them.
  const auto found = std::ranges::find_if(
      file.projects, [&file](const auto& project) { return project->id == *file.activeProjectId; });
  return found == file.projects.end() ? nullptr : *found;
}

ProjectFile withActiveProjectChanged(const ProjectFile& file, const ProjectChange& change) {
  ProjectFile result{.projects = {}, .activeProjectId = file.activeProjectId};
  result.projects.reserve(file.projects.size());
  for (const auto& project : file.projects) {
    if (file.activeProjectId && project->id == *file.activeProjectId) {
      // The active id was copied from the old file and is not taken from the result, so `change`
      // has to keep the project's id, or the project would no longer be the active one.
      result.projects.push_back(std::make_shared<const Project>(change(*project)));
    } else {
      result.projects.push_back(project);
    }
  }
  return result;
}

ProjectFile withNewProject(const ProjectFile& file, Project project) {
  ProjectFile result = file;
  // The id is read before the next line moves the project away.
  result.activeProjectId = project.id;
  result.projects.push_back(std::make_shared<const Project>(std::move(project)));
  return result;
}

ProjectFile withActiveProjectId(const ProjectFile& file, const std::optional<std::string>& id) {
  ProjectFile result = file;
  result.activeProjectId = id && hasProject(file, *id) ? id : std::nullopt;
  return result;
}

ProjectFile withoutProject(const ProjectFile& file, std::string_view id) {
  ProjectFile result = file;
  std::erase_if(result.projects, [id](const auto& project) { return project->id == id; });
  // An optional without a value equals no string, so a file with no active project stays that way.
  if (result.activeProjectId == id) result.activeProjectId.reset();
  return result;
}

Project withDeviceSaved(const Project& project, const SavedDevice& device) {
  const bool known = std::ranges::any_of(
      project.devices, [&device](const SavedDevice& saved) { return saved.mac == device.mac; });
  // Replacing in place keeps the order of the devices. The assignments need no change, as their
  // keys build on the MAC, which is the same.
  if (known) return withDeviceReplaced(project, device);
  Project result = project;
  result.devices.push_back(device);
  return result;
}

Project withDeviceReplaced(const Project& project, const SavedDevice& device) {
  Project result = project;
  for (SavedDevice& saved : result.devices) {
    if (saved.mac == device.mac) saved = device;
  }
  return result;
}

Project withoutDevice(const Project& project, std::string_view mac) {
  Project result = project;
  std::erase_if(result.devices, [mac](const SavedDevice& device) { return device.mac == mac; });
  // Assignments are matched by their key and not through the device list, so those of a MAC
  // without a saved device go too.
  std::erase_if(result.assignments,
                [mac](const auto& entry) { return isKeyOfDevice(entry.first, mac); });
  return result;
}

Project withLabel(const Project& project, LabelList list, Label label) {
  Project result = project;
  labelsOf(result, list).push_back(std::move(label));
  return result;
}

Project withoutLabel(const Project& project, LabelList list, std::string_view id) {
  // The edits touch the copy alone, so `id` may point into `project` itself.
  Project result = project;
  for (auto entry = result.assignments.begin(); entry != result.assignments.end();) {
    std::optional<std::string>& reference = referenceOf(entry->second, list);
    if (reference == id) reference.reset();
    // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
    entry = isEmptyAssignment(entry->second) ? result.assignments.erase(entry) : std::next(entry);
  }
  std::erase_if(labelsOf(result, list), [id](const Label& label) { return label.id == id; });
  return result;
}

Project withAssignment(const Project& project, std::string_view key,
                       const AssignmentChange& change) {
  Project result = project;
  // Looked up in the copy, so that the iterator can be used below to overwrite or erase the entry.
  const auto found = result.assignments.find(key);
  Assignment assignment = found == result.assignments.end() ? emptyAssignment() : found->second;
  if (change.name) assignment.name = *change.name;
  // The outer optional says whether to change the reference, the inner one is its new value. With
  // "c1" stored, an unset outer one leaves "c1", and a set outer one with an empty inner one
  // clears it.
  if (change.categoryId) assignment.categoryId = *change.categoryId;
  if (change.roomId) assignment.roomId = *change.roomId;

  // An empty assignment is not stored: an existing entry is erased, and without one the result
  // equals the input.
  if (isEmptyAssignment(assignment)) {
    if (found != result.assignments.end()) result.assignments.erase(found);
  } else if (found != result.assignments.end()) {
    found->second = std::move(assignment);
  } else {
    result.assignments.emplace(std::string{key}, std::move(assignment));
  }
  return result;
}

// The MAC is not compared, so the answer is meaningful for two records of one device, which the
// caller has to pair up.
bool sameSavedDevice(const SavedDevice& left, const SavedDevice& right) {
  return left.ip == right.ip && left.model == right.model && left.generation == right.generation &&
         left.name == right.name && left.authEnabled == right.authEnabled &&
         left.firmware == right.firmware && left.channels() == right.channels();
}

}  // namespace velmora::project
