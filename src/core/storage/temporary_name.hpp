#pragma once

#include <filesystem>

namespace velmora::storage {

// A name for a temporary file in the folder of `path` that is unlikely to be taken:
// "projects.json.tmp-" followed by eight random characters of 0 to 9 and a to z.
[[nodiscard]] std::filesystem::path temporaryPathBeside(const std::filesystem::path& path);

// True when `candidate` is a name that temporaryPathBeside gives for `path`, in the same folder.
// A set-aside copy ("projects.json.unreadable-...") never is.
[[nodiscard]] bool isTemporaryPathOf(const std::filesystem::path& candidate,
                                     const std::filesystem::path& path);

}  // namespace velmora::storage
