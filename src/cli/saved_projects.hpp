#pragma once

#include <filesystem>
#include <optional>

#include "core/project/project_file.hpp"

namespace velmora::cli {

// The projects that the window keeps in projects.json in the data folder, read without changing
// anything on disk. As in the window, a file that is missing or cannot be read holds no
// projects, and a damaged one is repaired in memory by the project loader.
[[nodiscard]] project::ProjectFile readSavedProjects(
    const std::optional<std::filesystem::path>& dataFolder);

}  // namespace velmora::cli
