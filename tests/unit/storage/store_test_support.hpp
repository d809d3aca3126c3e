#pragma once

// Helpers for the tests of the services that keep their data in store files: a temporary data
// folder and a file access that counts, slows down and refuses on demand.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/storage/store_file_access.hpp"

namespace velmora::storage::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  [[nodiscard]] const std::filesystem::path& path() const { return m_path; }

 private:
  std::filesystem::path m_path;
};

void writeText(const std::filesystem::path& path, const std::string& text);
[[nodiscard]] std::string readText(const std::filesystem::path& path);
// The names of the entries of `folder`, sorted.
[[nodiscard]] std::vector<std::string> namesIn(const std::filesystem::path& folder);

// Makes a folder refuse every write, and takes that back. For a normal user its permissions do;
// root ignores them, so there the folder is bind-mounted read-only onto itself, in a mount
// namespace of the test process's own that leaves the system's mounts alone.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::filesystem::path folder) : m_folder(std::move(folder)) {}
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  ~ReadOnlyFolder() { makeWritable(); }

  // False when this system allows neither way; the caller then skips its test.
  [[nodiscard]] bool makeReadOnly();
  void makeWritable();

 private:
  std::filesystem::path m_folder;
  bool m_mounted = false;
  bool m_chmodded = false;
};

// Does the real file work, after a wait where one is asked for, and keeps count. A refused save
// or copy touches nothing on disk.
class RecordingStoreAccess final : public StoreFileAccess {
 public:
  boost::asio::awaitable<StoreFileRead> open(std::filesystem::path path) override;
  boost::asio::awaitable<FileResult> save(std::filesystem::path path, Store store) override;
  boost::asio::awaitable<KeptCopy> keepCopy(std::filesystem::path path) override;

  std::chrono::milliseconds openDelay{0};
  // The wait before the n-th save (counted from 0); saves beyond the list do not wait.
  std::vector<std::chrono::milliseconds> saveDelays;
  // Called as each save starts, with its number (from 0), before its wait.
  std::function<void(int)> onSaveStarted;
  int refuseSaves = 0;   // how many of the next saves fail
  int refuseCopies = 0;  // how many of the next copies fail

  int opens = 0;
  int copies = 0;
  std::vector<Store> saved;  // every store that reached the disk, in order

 private:
  std::shared_ptr<StoreFileAccess> m_disk = directStoreFileAccess();
  int m_saveCalls = 0;
};

}  // namespace velmora::storage::testing
