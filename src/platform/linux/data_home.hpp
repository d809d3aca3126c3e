#pragma once

#include <filesystem>
#include <optional>

#include "platform/linux/environment.hpp"

namespace velmora::platform {

// The program's data folder by the XDG base directory rules: $XDG_DATA_HOME when it holds an
// absolute path, else $HOME/.local/share, then the program's folder. None when HOME is needed
// but is not an absolute path.
[[nodiscard]] std::optional<std::filesystem::path> dataFolderFromEnvironment(
    const EnvironmentLookup& lookup);

}  // namespace velmora::platform
