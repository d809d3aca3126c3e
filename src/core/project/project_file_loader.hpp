#pragma once

#include <nlohmann/json.hpp>

#include "core/project/project_file.hpp"

namespace velmora::project {

// Whether loading kept everything that was stored.
enum class LoadOutcome {
  Clean,     // the value was sound, or nothing was stored (null)
  Repaired,  // something was dropped or replaced: another version, a damaged project, device,
             // label or assignment, a field of the wrong type, an unknown member
};

struct LoadedProjectFile {
  ProjectFile file;
  LoadOutcome outcome = LoadOutcome::Clean;
};

// Turns whatever the store holds under "projects" into a sound ProjectFile: what has the wrong
// type takes its default, what cannot be used is dropped, and a value of another version counts
// as no data. Never throws on any JSON value. A Repaired outcome tells the caller to keep a copy
// of the stored value before the next save replaces it.
[[nodiscard]] LoadedProjectFile loadProjectFile(const nlohmann::json& stored);

}  // namespace velmora::project
