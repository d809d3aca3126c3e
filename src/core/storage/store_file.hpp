#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <system_error>

#include "core/storage/file_ops.hpp"
#include "core/storage/store.hpp"

namespace velmora::storage {

// What reading a store file found.
enum class StoreFileState {
  Loaded,       // the file held a JSON object; the store has its members
  Missing,      // there is no file yet; the store is empty
  NotAnObject,  // the file's text is not a JSON object (broken text, another value); empty store
  Failed,       // the file could not be read or kept safe; it must not be saved over
  TooLarge,     // the file is larger than MAX_STORE_FILE_BYTES; it is left as it is and must not
                // be saved over
};

// The largest store file the program reads. The program's own files stay far below it (a
// hundred projects of a hundred devices take a few megabytes); a larger one is most likely not
// the program's, and reading it would cost several times its size in memory.
inline constexpr std::size_t MAX_STORE_FILE_BYTES = 64 * 1024 * 1024;

struct StoreFileRead {
  Store store;
  StoreFileState state = StoreFileState::Missing;
  std::error_code error;                           // set for Failed and TooLarge
  std::optional<std::filesystem::path> asidePath;  // where openStoreFile moved an unreadable file
};

// Reads a store file without changing anything on disk.
[[nodiscard]] StoreFileRead readStoreFile(const std::filesystem::path& path);

// Removes what crashed saves of the file left (removeCrashLeftovers), reads the file and, when
// its text is not a JSON object, moves the file aside (see setFileAside) so that the next save
// cannot destroy what the user may still want. When the file cannot be moved, the result is
// Failed.
[[nodiscard]] StoreFileRead openStoreFile(const std::filesystem::path& path);

// Writes the whole store to its file in the store form, replacing the file atomically and
// creating missing folders.
[[nodiscard]] FileResult saveStoreFile(const std::filesystem::path& path, const Store& store);

}  // namespace velmora::storage
