#include "core/storage/crash_leftovers.hpp"

#include <system_error>
#include <vector>

#include "core/storage/temporary_name.hpp"

namespace velmora::storage {

int removeCrashLeftovers(const std::filesystem::path& path) {
  const std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
  std::error_code error;
  std::filesystem::directory_iterator entries{folder, error};
  if (error) return 0;  // a missing folder holds nothing to clean

  // Collected first: removing entries while iterating the folder is allowed but may skip some.
  std::vector<std::filesystem::path> leftovers;
  for (const auto& entry : entries) {
    const std::filesystem::path candidate = path.parent_path() / entry.path().filename();
    if (!isTemporaryPathOf(candidate, path)) continue;
    // A link or a folder under such a name was not made by a save; leave it alone.
    if (!entry.is_regular_file(error) || entry.is_symlink(error)) continue;
    leftovers.push_back(candidate);
  }
  int removed = 0;
  for (const auto& leftover : leftovers) {
    if (std::filesystem::remove(leftover, error)) ++removed;
  }
  return removed;
}

}  // namespace velmora::storage
