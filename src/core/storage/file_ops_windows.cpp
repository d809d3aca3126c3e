// The file operations on Windows. Paths reach the system through the wide-character APIs
// (std::filesystem::path holds UTF-16 there), so folder and file names outside the ANSI code
// page, such as a user name with umlauts in the data folder's path, work as they are.
#include <windows.h>

#include <algorithm>
#include <string>
#include <utility>

#include "core/storage/file_ops.hpp"
#include "core/storage/temporary_name.hpp"

namespace velmora::storage {
namespace {

// The standard library maps these codes to the portable conditions (a missing file compares
// equal to std::errc::no_such_file_or_directory), and its message is the system's text.
std::error_code lastError() {
  return {static_cast<int>(::GetLastError()), std::system_category()};
}

// Owns a file handle.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) noexcept : m_handle(handle) {}
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() {
    if (valid()) ::CloseHandle(m_handle);
  }

  [[nodiscard]] HANDLE get() const noexcept { return m_handle; }
  [[nodiscard]] bool valid() const noexcept { return m_handle != INVALID_HANDLE_VALUE; }

  [[nodiscard]] std::error_code close() noexcept {
    const HANDLE handle = std::exchange(m_handle, INVALID_HANDLE_VALUE);
    return ::CloseHandle(handle) ? std::error_code{} : lastError();
  }

 private:
  HANDLE m_handle;
};

// One WriteFile call takes at most a DWORD's worth of bytes.
constexpr std::size_t MAX_CHUNK = 1U << 30;

std::error_code writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const auto chunk = static_cast<DWORD>(std::min(bytes.size(), MAX_CHUNK));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), chunk, &written, nullptr)) return lastError();
    bytes.remove_prefix(written);
  }
  return {};
}

// Windows refuses to open a folder as a file with "access denied", which would send the user
// looking at permissions; a folder under the file's name is told as what it is, as on Linux.
std::error_code openError(const std::filesystem::path& path) {
  const std::error_code error = lastError();
  if (error.value() != ERROR_ACCESS_DENIED) return error;
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return std::make_error_code(std::errc::is_a_directory);
  }
  return error;
}

void deleteQuietly(const std::filesystem::path& path) { ::DeleteFileW(path.c_str()); }

}  // namespace

FileResult writeNewFile(const std::filesystem::path& path, std::string_view bytes) {
  // No sharing while the file is written: nobody reads a half-written file.
  FileHandle file{::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (!file.valid()) return {lastError(), "create file"};
  if (auto error = writeAll(file.get(), bytes)) return {error, "write"};
  if (!::FlushFileBuffers(file.get())) return {lastError(), "flush"};
  if (auto error = file.close()) return {error, "close"};
  return {};
}

std::optional<std::string> readFileBytes(const std::filesystem::path& path, std::error_code& error,
                                         std::size_t maxBytes) {
  error.clear();
  // Others may read, write, and rename or delete the file meanwhile: a save replacing the file
  // while it is being read must not fail because of the reader.
  const FileHandle file{::CreateFileW(path.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (!file.valid()) {
    error = openError(path);
    return std::nullopt;
  }
  std::string bytes;
  // Room for the whole file at once: growing step by step would hold up to three times its size
  // while the text moves to ever larger blocks.
  if (LARGE_INTEGER size{}; ::GetFileSizeEx(file.get(), &size) && size.QuadPart >= 0) {
    if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
      error = std::make_error_code(std::errc::file_too_large);
      return std::nullopt;
    }
    bytes.reserve(static_cast<std::size_t>(size.QuadPart));
  }
  char buffer[16384];
  for (;;) {
    DWORD count = 0;
    if (!::ReadFile(file.get(), buffer, sizeof buffer, &count, nullptr)) {
      error = lastError();
      return std::nullopt;
    }
    if (count == 0) return bytes;
    if (bytes.size() + count > maxBytes) {  // it grew meanwhile
      error = std::make_error_code(std::errc::file_too_large);
      return std::nullopt;
    }
    bytes.append(buffer, count);
  }
}

FileResult copyIntoNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  const FileHandle source{::CreateFileW(from.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (!source.valid()) return {lastError(), "open"};
  FileHandle target{::CreateFileW(to.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr)};
  if (!target.valid()) return {lastError(), "create file"};
  char buffer[65536];
  for (;;) {
    DWORD count = 0;
    if (!::ReadFile(source.get(), buffer, sizeof buffer, &count, nullptr)) {
      return {lastError(), "read"};
    }
    if (count == 0) break;
    if (auto error = writeAll(target.get(), {buffer, count})) return {error, "write"};
  }
  if (!::FlushFileBuffers(target.get())) return {lastError(), "flush"};
  if (auto error = target.close()) return {error, "close"};
  return {};
}

FileResult replaceFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  const std::filesystem::path folder = path.parent_path();
  std::error_code error;
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, error);
    if (error) return {error, "create folder"};
  }
  const std::filesystem::path temporary = temporaryPathBeside(path);
  if (FileResult written = writeNewFile(temporary, bytes); !written.ok()) {
    deleteQuietly(temporary);
    return written;
  }
  // A rename within one volume that replaces the target in one step, so readers see the old or
  // the new file, never a mix. ReplaceFileW is no such single step: it can fail half-way and
  // leave the content under the temporary name. Write-through returns only once the rename is
  // on the disk, as the folder's fsync does on Linux.
  if (!::MoveFileExW(temporary.c_str(), path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const std::error_code renameError = lastError();
    deleteQuietly(temporary);
    return {renameError, "rename"};
  }
  return {};
}

std::error_code renameWithoutReplacing(const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
  // Without MOVEFILE_REPLACE_EXISTING the system itself refuses an existing target
  // (ERROR_ALREADY_EXISTS, which compares equal to std::errc::file_exists).
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
  return lastError();
}

}  // namespace velmora::storage
