#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace velmora::platform {

// The folder inside the user's application data folder that holds the program's files.
inline constexpr std::string_view APP_FOLDER_NAME = "com.orbanet.velmora";

// The program's folder in the per-user application data folder of this system, or none when
// that folder cannot be determined. Nothing is created.
[[nodiscard]] std::optional<std::filesystem::path> userDataFolder();

}  // namespace velmora::platform
