/*
 * Compares project files by active id and then project by project, so the same projects in another
 * order make a different file.
 */
#include "core/project/project_file.hpp"

#include <algorithm>

namespace velmora::project {

bool operator==(const ProjectFile& left, const ProjectFile& right) {
  const auto sameProject = [](const std::shared_ptr<const Project>& a,
                              const std::shared_ptr<const Project>& b) {
    // A shared project is settled by its address, without comparing its content.
    return a == b || (a && b && *a == *b);
  };
  return left.activeProjectId == right.activeProjectId &&
         std::ranges::equal(left.projects, right.projects, sameProject);
}

ProjectFile emptyProjectFile() { return {}; }

}  // namespace velmora::project
