#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "core/project/project_edits.hpp"
#include "core/project/project_file.hpp"

namespace velmora::project {

// What a removal takes away, taken before it happens, so that undoing it puts back exactly what
// was there while keeping every other change made in between.

// A whole project: its place in the list and whether it was the active one.
struct DeletedProject {
  std::shared_ptr<const Project> project;
  std::size_t place = 0;
  bool wasActive = false;
};

// A device (every saved copy of its MAC, each with its place) with the assignments of the device
// and its channels.
struct RemovedDevice {
  std::string projectId;
  std::vector<std::pair<std::size_t, SavedDevice>> devices;
  std::map<std::string, Assignment, std::less<>> assignments;
};

// A room or category with its place, and the assignments that referred to it, as they were.
struct RemovedLabel {
  std::string projectId;
  LabelList list = LabelList::Rooms;
  Label label;
  std::size_t place = 0;
  std::map<std::string, Assignment, std::less<>> assignments;
};

using Removal = std::variant<DeletedProject, RemovedDevice, RemovedLabel>;

// What deleting the project with that id would take away; none when no project has it.
[[nodiscard]] std::optional<Removal> projectDeletion(const ProjectFile& file, std::string_view id);

// What removing the device would take from the active project; none when it is not there.
[[nodiscard]] std::optional<Removal> deviceRemoval(const ProjectFile& file, std::string_view mac);

// What removing the label would take from the active project; none when it lacks it.
[[nodiscard]] std::optional<Removal> labelRemoval(const ProjectFile& file, LabelList list,
                                                  std::string_view id);

// Puts back what the removal took, in its old places (or at the end when the list has grown
// shorter since), into the project it came from. A project that is gone by now gets nothing
// back. A device added again meanwhile gives way to the restored copies; a label reference
// chosen meanwhile is kept.
[[nodiscard]] ProjectFile withRemovalUndone(const ProjectFile& file, const Removal& removal);

}  // namespace velmora::project
