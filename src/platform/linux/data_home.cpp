#include "platform/linux/data_home.hpp"

#include "platform/user_data_folder.hpp"

namespace velmora::platform {

namespace {

// The XDG rules ignore relative paths; a relative HOME would put the user's data wherever the
// program happens to be started, so it counts as unknown too.
std::optional<std::filesystem::path> absolutePath(const std::optional<std::string>& value) {
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return std::filesystem::path(*value);
}

}  // namespace

std::optional<std::filesystem::path> dataFolderFromEnvironment(const EnvironmentLookup& lookup) {
  std::optional<std::filesystem::path> base = absolutePath(lookup("XDG_DATA_HOME"));
  if (!base) {
    const std::optional<std::filesystem::path> home = absolutePath(lookup("HOME"));
    if (!home) return std::nullopt;
    base = *home / ".local" / "share";
  }
  return *base / APP_FOLDER_NAME;
}

}  // namespace velmora::platform
