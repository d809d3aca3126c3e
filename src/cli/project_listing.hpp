#pragma once

#include <vector>

#include "cli/reports.hpp"
#include "core/i18n/translate.hpp"
#include "core/project/project_file.hpp"

namespace velmora::cli {

// The projects with their rooms, categories and devices, and each device's switches, covers and
// lights (in that order) named as the project page names them: the name given in the project,
// else the device's name and the channel. Nothing is asked of the devices: the channels are the
// ones saved.
[[nodiscard]] std::vector<ProjectReport> listProjects(const project::ProjectFile& file,
                                                      const i18n::Translate& t);

}  // namespace velmora::cli
