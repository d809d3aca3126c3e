#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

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

// Turns whatever the store holds under "projects", given as JSON text, into a sound ProjectFile:
// what has the wrong type takes its default, what cannot be used is dropped, and a value of
// another version counts as no data. A Repaired outcome tells the caller to keep a copy of the
// stored value before the next save replaces it. The text is read as a stream, one record at a
// time, so a large file costs little beyond its projects; text that is not JSON, or nests deeper
// than a store file may, counts as a value of another kind. Never throws but for want of memory.
[[nodiscard]] LoadedProjectFile loadProjectFileText(std::string_view stored);

// The same for a stored value at hand as a JSON tree; null (nothing stored) loads clean.
[[nodiscard]] LoadedProjectFile loadProjectFile(const nlohmann::json& stored);

}  // namespace velmora::project
