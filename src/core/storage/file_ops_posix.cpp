#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>

#include "core/storage/file_ops.hpp"
#include "core/storage/temporary_name.hpp"

namespace velmora::storage {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// Owns a POSIX file descriptor.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() {
    if (m_fd >= 0) ::close(m_fd);
  }

  [[nodiscard]] int get() const noexcept { return m_fd; }
  [[nodiscard]] bool valid() const noexcept { return m_fd >= 0; }

  // Closing can report a late write error, so callers that wrote must check it.
  [[nodiscard]] std::error_code close() noexcept {
    const int fd = std::exchange(m_fd, -1);
    return ::close(fd) == 0 ? std::error_code{} : lastError();
  }

 private:
  int m_fd;
};

std::error_code writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// Makes a finished rename survive a power loss; a failure here loses nothing that the rename
// has not already done, so it is not reported.
void syncFolder(const std::filesystem::path& folder) {
  const FileDescriptor fd{::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY)};
  if (fd.valid()) ::fsync(fd.get());
}

}  // namespace

FileResult writeNewFile(const std::filesystem::path& path, std::string_view bytes) {
  FileDescriptor fd{::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
  if (!fd.valid()) return {lastError(), "create file"};
  if (auto error = writeAll(fd.get(), bytes)) return {error, "write"};
  if (::fsync(fd.get()) != 0) return {lastError(), "flush"};
  if (auto error = fd.close()) return {error, "close"};
  return {};
}

std::optional<std::string> readFileBytes(const std::filesystem::path& path, std::error_code& error,
                                         std::size_t maxBytes) {
  error.clear();
  const FileDescriptor fd{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (!fd.valid()) {
    error = lastError();
    return std::nullopt;
  }
  std::string bytes;
  // Room for the whole file at once: growing step by step would hold up to three times its size
  // while the text moves to ever larger blocks.
  struct stat status {};
  if (::fstat(fd.get(), &status) == 0 && S_ISREG(status.st_mode)) {
    const auto size = static_cast<std::size_t>(status.st_size);
    if (size > maxBytes) {
      error = std::make_error_code(std::errc::file_too_large);
      return std::nullopt;
    }
    bytes.reserve(size);
  }
  char buffer[16384];
  for (;;) {
    const ssize_t count = ::read(fd.get(), buffer, sizeof buffer);
    if (count == 0) return bytes;
    if (count < 0) {
      if (errno == EINTR) continue;
      error = lastError();  // a folder under the file's name gives EISDIR here
      return std::nullopt;
    }
    if (bytes.size() + static_cast<std::size_t>(count) > maxBytes) {  // it grew meanwhile
      error = std::make_error_code(std::errc::file_too_large);
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(count));
  }
}

FileResult copyIntoNewFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  const FileDescriptor source{::open(from.c_str(), O_RDONLY | O_CLOEXEC)};
  if (!source.valid()) return {lastError(), "open"};
  FileDescriptor target{::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
  if (!target.valid()) return {lastError(), "create file"};
  char buffer[65536];
  for (;;) {
    const ssize_t count = ::read(source.get(), buffer, sizeof buffer);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return {lastError(), "read"};
    }
    if (auto error = writeAll(target.get(), {buffer, static_cast<std::size_t>(count)})) {
      return {error, "write"};
    }
  }
  if (::fsync(target.get()) != 0) return {lastError(), "flush"};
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
    ::unlink(temporary.c_str());
    return written;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const std::error_code renameError = lastError();
    ::unlink(temporary.c_str());
    return {renameError, "rename"};
  }
  syncFolder(folder);
  return {};
}

std::error_code renameWithoutReplacing(const std::filesystem::path& from,
                                       const std::filesystem::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return lastError();
  // Some file systems cannot refuse an existing target in the rename itself. The program is the
  // only writer of its folder, so checking first is the best that remains there.
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(to, error))) {
    return std::make_error_code(std::errc::file_exists);
  }
  if (error && error != std::errc::no_such_file_or_directory) return error;
  return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : lastError();
}

}  // namespace velmora::storage
