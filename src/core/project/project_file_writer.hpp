#pragma once

#include <memory>

#include "core/project/project_file.hpp"
#include "core/storage/store_form_writer.hpp"
#include "core/storage/store_value.hpp"

namespace velmora::project {

// Writes the project file in the store form straight from the model: the same text as
// formatStoreValue(toJson(file)), without building a JSON tree several times the file's size.
void writeProjectFile(storage::StoreFormWriter& writer, const ProjectFile& file);

// The project file as a store value that writes itself from the model it shares; a save holds
// no copy of the projects.
[[nodiscard]] storage::StoreValue projectFileStoreValue(std::shared_ptr<const ProjectFile> file);

}  // namespace velmora::project
