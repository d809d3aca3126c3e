#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/project/project.hpp"

namespace velmora::project {

// The only format version of the project file; a stored value of another version is no data.
inline constexpr int PROJECT_FILE_VERSION = 1;

// All projects, as stored under the key "projects" of the projects file. The value is immutable
// once built: a change builds a new ProjectFile that shares every project it did not touch, so
// holders of the old value (views, a save under way) keep a consistent picture for free.
struct ProjectFile {
  std::vector<std::shared_ptr<const Project>> projects{};  // in the order created; never null
  std::optional<std::string> activeProjectId{};            // always names a project in `projects`

  // Compares the projects' content, not their addresses.
  friend bool operator==(const ProjectFile& left, const ProjectFile& right);
};

[[nodiscard]] ProjectFile emptyProjectFile();

}  // namespace velmora::project
