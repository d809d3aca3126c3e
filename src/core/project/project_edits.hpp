#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/project/project_file.hpp"

namespace velmora::project {

// The pure changes behind ProjectService. Each builds a new value and leaves its argument as it
// was: the records on the path to the change are new, every other record is shared.

// Which label list of a project a label operation works on.
enum class LabelList { Rooms, Categories };

// A partial assignment: the members that are set are laid over the stored assignment. A set
// `categoryId` or `roomId` holding no value clears that reference.
struct AssignmentChange {
  std::optional<std::string> name{};
  std::optional<std::optional<std::string>> categoryId{};
  std::optional<std::optional<std::string>> roomId{};
};

using ProjectChange = std::function<Project(const Project&)>;

// The project whose id is the active id, or null.
[[nodiscard]] std::shared_ptr<const Project> findActiveProject(const ProjectFile& file);

// Replaces every project whose id is the active id by `change` applied to it, in its place.
[[nodiscard]] ProjectFile withActiveProjectChanged(const ProjectFile& file,
                                                   const ProjectChange& change);

// Appends the project and makes it the active one.
[[nodiscard]] ProjectFile withNewProject(const ProjectFile& file, Project project);

// The active id becomes `id` when some project has it, and none otherwise.
[[nodiscard]] ProjectFile withActiveProjectId(const ProjectFile& file,
                                              const std::optional<std::string>& id);

// Removes every project with that id; when it was the active one, none is active.
[[nodiscard]] ProjectFile withoutProject(const ProjectFile& file, std::string_view id);

// Replaces every device with the same MAC by `device`, in its place, or appends it when the
// project has none. Assignments stay.
[[nodiscard]] Project withDeviceSaved(const Project& project, const SavedDevice& device);

// Replaces every device with the same MAC by `device`; a project without it stays as it is.
[[nodiscard]] Project withDeviceReplaced(const Project& project, const SavedDevice& device);

// Removes every device with that MAC and every assignment of the device and its channels.
[[nodiscard]] Project withoutDevice(const Project& project, std::string_view mac);

[[nodiscard]] Project withLabel(const Project& project, LabelList list, Label label);

// Clears every reference to the label, drops every assignment that is then empty (and those
// that were empty before), and removes every label of the list with that id.
[[nodiscard]] Project withoutLabel(const Project& project, LabelList list, std::string_view id);

// Lays `change` over the assignment of `key` (or the empty one); an empty result removes the
// entry.
[[nodiscard]] Project withAssignment(const Project& project, std::string_view key,
                                     const AssignmentChange& change);

// True when a sync would change nothing the program shows or stores: the address, model,
// generation, device name, password flag, firmware and channel numbers (in order) are equal.
[[nodiscard]] bool sameSavedDevice(const SavedDevice& left, const SavedDevice& right);

}  // namespace velmora::project
