#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/loop/one_shot_value.hpp"
#include "core/loop/subscription.hpp"
#include "core/storage/storage_problems.hpp"
#include "core/storage/store_file_access.hpp"

namespace velmora::storage {

// The two store files of the program, each holding one key.
inline constexpr std::string_view PROJECTS_FILE = "projects.json";
inline constexpr std::string_view SETTINGS_FILE = "settings.json";

// Reads and writes single keys of the store files in the program's data folder. Reads and writes
// never fail: a value that cannot be read is null, and a write that fails keeps its value in
// memory, to be saved again with the next write of the file or by retryUnsaved (see SaveRetry),
// and status() tells the user meanwhile. Each file is opened once and kept in
// memory; every write saves the whole file at once, and the writes of one file are applied and
// saved in the order they were issued, so the value set last is the one that ends up on disk.
// Lives on the core loop and must outlive the tasks it starts.
class StorageService {
 public:
  // One open store file; opaque outside the service.
  struct OpenFile;

  // `folder` is the program's data folder; without one, every open fails.
  StorageService(boost::asio::any_io_executor executor, std::optional<std::filesystem::path> folder,
                 std::shared_ptr<StoreFileAccess> files = backgroundStoreFileAccess());
  StorageService(const StorageService&) = delete;
  StorageService& operator=(const StorageService&) = delete;
  ~StorageService();

  // The value under `key`, or null when the key is absent or the file cannot be opened.
  [[nodiscard]] boost::asio::awaitable<nlohmann::json> read(std::string key, std::string fileName);

  // The same value as JSON text in any layout, or null. For large values: a value read from the
  // file comes as the file had it, with no tree built.
  [[nodiscard]] boost::asio::awaitable<std::shared_ptr<const std::string>> readText(
      std::string key, std::string fileName);

  // Sets `key` to `value` and saves the file. Completes when the save has ended, however it
  // ended; callers usually start it and go on. A failed save drops the file's store, so the
  // next read or write opens the file again.
  [[nodiscard]] boost::asio::awaitable<void> write(std::string key, StoreValue value,
                                                   std::string fileName);

  // The same write without waiting for it. The write takes its place in the file's order at this
  // call, which makes the order of calls the order on disk even when the caller is itself called
  // back in the middle of a change.
  void startWrite(std::string key, StoreValue value, std::string fileName);

  // The file's store, opened on first use; two callers that ask while it is being opened wait
  // for the same opening. Null when the file cannot be opened; the file is then given up.
  [[nodiscard]] boost::asio::awaitable<std::shared_ptr<OpenFile>> open(std::string fileName);

  // Keeps a copy of the file beside it now (or finds an identical one kept before), and tells of
  // it in status(). The caller asks for this when it dropped or repaired part of what it read,
  // so that nothing the user had is lost for good. Until the copy exists, no save replaces the
  // file: a save that comes first tries the copy again, and is not made when it fails.
  void keepCopyNow(std::string fileName);

  // What the user must hear of the store files: the files whose last save failed, and what was
  // done with a file at its opening (set aside, copied, refused as too large).
  [[nodiscard]] const StorageStatus& status() const noexcept { return m_problems.status(); }
  [[nodiscard]] loop::Subscription subscribeStatus(
      std::function<void(const StorageStatus&)> callback) {
    return m_problems.subscribe(std::move(callback));
  }
  void dismissNotice(std::uint64_t id) { m_problems.dismissNotice(id); }

  // Saves again at once every value whose save failed, unless a save of its file is under way.
  void retryUnsaved();

  // The program's data folder, when it has one.
  [[nodiscard]] const std::optional<std::filesystem::path>& folder() const noexcept {
    return m_folder;
  }

  // True when no write waits for its save and no save is under way.
  [[nodiscard]] bool idle() const noexcept;

  // Completes once the service is idle, at once when it already is; any number may wait. Throws
  // boost::system::system_error (operation_aborted) when the service is destroyed first.
  [[nodiscard]] boost::asio::awaitable<void> whenIdle();

 private:
  // Forgets the file's store after a failure; the next read or write opens the file again. Only
  // the entry that failed is dropped, never a newer opening of the same file, and only once its
  // saver has stopped, so that two saves of one file never run side by side.
  void giveUp(const std::shared_ptr<OpenFile>& entry);
  [[nodiscard]] std::shared_ptr<OpenFile> entryFor(std::string_view fileName);
  // Queues the write and gives what completes when its save has ended.
  [[nodiscard]] std::shared_ptr<loop::OneShotValue<bool>> enqueue(std::string key,
                                                                  StoreValue value,
                                                                  std::string_view fileName);
  boost::asio::awaitable<void> openEntry(std::shared_ptr<OpenFile> entry);
  boost::asio::awaitable<void> saveQueued(std::shared_ptr<OpenFile> entry);
  // None when the save succeeded, else the reason in the system's words.
  boost::asio::awaitable<std::optional<FailureReason>> saveEntry(std::shared_ptr<OpenFile> entry);
  void startSaving(const std::shared_ptr<OpenFile>& entry);
  // Records the failure for the user, with the values that are not on disk.
  void saveFailed(const std::string& fileName, FailureReason reason, UnsavedValues values);
  void copyKept(const std::string& fileName, const KeptCopy& copy);
  // A saver has stopped; wakes whoever waits for idleness when it was the last one.
  void savingStopped();

  boost::asio::any_io_executor m_executor;
  std::optional<std::filesystem::path> m_folder;
  std::shared_ptr<StoreFileAccess> m_files;
  std::map<std::string, std::shared_ptr<OpenFile>, std::less<>> m_stores;
  std::set<std::string, std::less<>> m_copyBeforeSave;
  // Set when the service next becomes idle; made by the first waiter of a busy spell.
  std::unique_ptr<loop::OneShotValue<bool>> m_idleSignal;
  StorageProblems m_problems;
  // Callbacks that may come after the service is gone check this first.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace velmora::storage
