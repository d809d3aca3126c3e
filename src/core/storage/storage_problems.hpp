#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/loop/observable.hpp"
#include "core/loop/subscription.hpp"
#include "core/storage/store_value.hpp"

namespace velmora::storage {

// Why a save failed: the system's words, and the system's error where the failure has one, so
// that the user can be told a known cause in the user's language.
struct FailureReason {
  std::string text;
  std::error_code error;

  friend bool operator==(const FailureReason&, const FailureReason&) = default;
};

// A store file whose last save failed. It stays until a save of the file succeeds.
struct SaveFailure {
  std::string fileName;
  std::string reason;    // in the system's words, such as "Read-only file system"
  std::error_code error;  // the system's error; none when the failure had no error code

  friend bool operator==(const SaveFailure&, const SaveFailure&) = default;
};

// What was done with a store file at its opening that the user must hear of.
enum class FileNoticeKind {
  SetAside,      // the file could not be read; it was moved to `copy`, and the store starts empty
  RepairedCopy,  // parts of the file could not be used; the file as it was is kept as `copy`
  TooLarge,      // the file is too large to be read; it is left alone and never saved over
};

struct FileNotice {
  std::uint64_t id = 0;  // unique within the run, to dismiss the notice by
  FileNoticeKind kind = FileNoticeKind::SetAside;
  std::string fileName;
  std::filesystem::path copy;  // SetAside and RepairedCopy

  friend bool operator==(const FileNotice&, const FileNotice&) = default;
};

struct StorageStatus {
  std::vector<SaveFailure> failures;  // in the order the files first failed
  std::vector<FileNotice> notices;    // in the order they came, until dismissed

  friend bool operator==(const StorageStatus&, const StorageStatus&) = default;
};

// The values written to a file and not yet on disk.
using UnsavedValues = std::map<std::string, StoreValue, std::less<>>;

// Keeps what the user must hear of the store files, and the values whose save failed so that
// they can be saved again: a failed save reported as success would lose the user's changes in
// silence. Lives on the core loop, inside StorageService.
class StorageProblems {
 public:
  [[nodiscard]] const StorageStatus& status() const noexcept { return *m_status.get(); }
  [[nodiscard]] loop::Subscription subscribe(std::function<void(const StorageStatus&)> callback);

  // The save of `keys` of the file failed; `values` are the values those keys hold now.
  void saveFailed(std::string_view fileName, FailureReason reason, UnsavedValues values);
  // A save that carried `keys` of the file ended well.
  void saved(std::string_view fileName, const std::vector<std::string>& keys);
  // A newer value of the key is on its way to the disk; the one that failed need not be retried.
  void superseded(std::string_view fileName, std::string_view key);

  void addNotice(FileNoticeKind kind, std::string fileName, std::filesystem::path copy = {});
  void dismissNotice(std::uint64_t id);

  // Per file, the values whose save failed and that no newer write has replaced yet.
  [[nodiscard]] const std::map<std::string, UnsavedValues, std::less<>>& unsaved() const noexcept {
    return m_unsaved;
  }

 private:
  void publish(StorageStatus status);

  loop::Observable<StorageStatus> m_status{StorageStatus{}};
  std::map<std::string, UnsavedValues, std::less<>> m_unsaved;
  std::uint64_t m_lastNoticeId = 0;
};

}  // namespace velmora::storage
