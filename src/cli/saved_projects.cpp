/*
 * Looks up the saved projects by key in the projects store and hands their JSON text to the
 * project loader; without a data folder, or without that key in the store, the result is an empty
 * project file.
 */
#include "cli/saved_projects.hpp"

#include "core/project/project_file_loader.hpp"
#include "core/project/project_service.hpp"
#include "core/storage/storage_service.hpp"
#include "core/storage/store_file.hpp"

namespace velmora::cli {

project::ProjectFile readSavedProjects(const std::optional<std::filesystem::path>& dataFolder) {
  if (!dataFolder) return project::emptyProjectFile();
  const auto read = storage::readStoreFile(*dataFolder / storage::PROJECTS_FILE);
  const auto stored = read.store.find(project::PROJECTS_KEY);
  if (stored == read.store.end()) return project::emptyProjectFile();
  return project::loadProjectFileText(*stored->second.jsonText()).file;
}

}  // namespace velmora::cli
