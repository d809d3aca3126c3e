#pragma once

#include <nlohmann/json.hpp>

#include "core/project/project_file.hpp"

namespace velmora::project {

// The JSON form of the project data, as stored under the key "projects". Absent optional texts
// are written as null.
[[nodiscard]] nlohmann::json toJson(const Assignment& assignment);
[[nodiscard]] nlohmann::json toJson(const Label& label);
[[nodiscard]] nlohmann::json toJson(const SavedDevice& device);
[[nodiscard]] nlohmann::json toJson(const Project& project);
[[nodiscard]] nlohmann::json toJson(const ProjectFile& file);

}  // namespace velmora::project
