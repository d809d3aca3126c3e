#include "core/project/project_file_loader.hpp"

namespace velmora::project {

LoadedProjectFile loadProjectFile(const nlohmann::json& stored) {
  // One set of rules for both forms: the tree goes through the text reader.
  return loadProjectFileText(
      stored.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::json::error_handler_t::replace));
}

}  // namespace velmora::project
