#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace velmora::storage {

// The outcome of a file operation: an empty `error` means it succeeded. `step` names what failed
// ("create folder", "write", "rename", ...), for messages on standard error.
struct FileResult {
  std::error_code error;
  std::string step;

  [[nodiscard]] bool ok() const noexcept { return !error; }
};

// The bytes of a file. Gives no value and sets `error` when the file cannot be read; a missing
// file gives std::errc::no_such_file_or_directory, and a file of more than `maxBytes` gives
// std::errc::file_too_large before anything of it is read.
[[nodiscard]] std::optional<std::string> readFileBytes(
    const std::filesystem::path& path, std::error_code& error,
    std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

// Creates `to`, which must not exist yet, with the bytes of `from`, copied in small pieces, and
// flushes it to the disk.
[[nodiscard]] FileResult copyIntoNewFile(const std::filesystem::path& from,
                                         const std::filesystem::path& to);

// Creates `path`, which must not exist yet, with `bytes` and flushes it to the disk.
[[nodiscard]] FileResult writeNewFile(const std::filesystem::path& path, std::string_view bytes);

// Replaces `path` with `bytes` in one step: the bytes go to a new temporary file in the same
// folder, are flushed to the disk, and the temporary file is then renamed over `path`. A crash
// leaves either the old or the new content, never a mix. Missing folders are created first.
[[nodiscard]] FileResult replaceFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes);

// Renames `from` to `to` unless `to` already exists, which gives std::errc::file_exists.
[[nodiscard]] std::error_code renameWithoutReplacing(const std::filesystem::path& from,
                                                     const std::filesystem::path& to);

}  // namespace velmora::storage
