/*
 * Hands the process environment to dataFolderFromEnvironment and returns its path or empty result
 * unchanged.
 */
#include "platform/user_data_folder.hpp"

#include "platform/linux/data_home.hpp"

namespace velmora::platform {

std::optional<std::filesystem::path> userDataFolder() {
  return dataFolderFromEnvironment(processEnvironment());
}

}  // namespace velmora::platform
