#pragma once

#include <filesystem>

namespace velmora::storage {

// Removes the temporary files of the store file `path` that a save interrupted by a crash (or a
// power loss) left in its folder: only regular files whose names a save of this very file
// creates (see temporaryPathBeside), never the store file itself, a set-aside copy, another
// store's files or anything the user put there. Gives how many were removed. A file that cannot
// be removed stays for the next attempt; nothing here fails.
//
// Only safe while no save of the same file is under way: the program runs as a single instance,
// and a store file is opened before any of its saves starts.
int removeCrashLeftovers(const std::filesystem::path& path);

}  // namespace velmora::storage
