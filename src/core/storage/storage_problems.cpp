/*
 * Tracks failed saves in two places: the values to write again, per file, and the status that
 * subscribers see. A failed save fills both, a newer write takes out only the value it replaces,
 * and a successful save clears the failure once no value of the file remains. Status changes are
 * made on a copy and pass through publish, which drops those that change nothing.
 */
#include "core/storage/storage_problems.hpp"

#include <algorithm>
#include <utility>

namespace velmora::storage {

loop::Subscription StorageProblems::subscribe(
    std::function<void(const StorageStatus&)> callback) {
  return m_status.subscribe(
      [callback = std::move(callback)](const auto& status) { callback(*status); });
}

void StorageProblems::saveFailed(std::string_view fileName, FailureReason reason,
                                 UnsavedValues values) {
  auto& unsaved = m_unsaved[std::string{fileName}];
  for (auto& [key, value] : values) unsaved.insert_or_assign(key, std::move(value));

  StorageStatus next = status();
  const auto found = std::ranges::find(next.failures, fileName, &SaveFailure::fileName);
  if (found != next.failures.end()) {
    found->reason = std::move(reason.text);
    found->error = reason.error;
  } else {
    next.failures.push_back({std::string{fileName}, std::move(reason.text), reason.error});
  }
  publish(std::move(next));
}

void StorageProblems::saved(std::string_view fileName, const std::vector<std::string>& keys) {
  const auto file = m_unsaved.find(fileName);
  if (file != m_unsaved.end()) {
    // With keys a and b unsaved, a save that carried only a erases a and returns below, so the
    // failure stays in the status.
    for (const auto& key : keys) file->second.erase(key);
    if (!file->second.empty()) return;  // another key of the file is still not on disk
    m_unsaved.erase(file);
  }
  StorageStatus next = status();
  std::erase_if(next.failures, [&](const SaveFailure& f) { return f.fileName == fileName; });
  publish(std::move(next));
}

void StorageProblems::superseded(std::string_view fileName, std::string_view key) {
  const auto file = m_unsaved.find(fileName);
  if (file == m_unsaved.end()) return;
  if (const auto value = file->second.find(key); value != file->second.end()) {
    // The file's entry stays even when this empties it, and the status keeps the failure, since
    // the newer value has yet to reach the disk; saved() then clears both.
    file->second.erase(value);
  }
}

void StorageProblems::addNotice(FileNoticeKind kind, std::string fileName,
                                std::filesystem::path copy) {
  StorageStatus next = status();
  next.notices.push_back({++m_lastNoticeId, kind, std::move(fileName), std::move(copy)});
  publish(std::move(next));
}

void StorageProblems::dismissNotice(std::uint64_t id) {
  StorageStatus next = status();
  std::erase_if(next.notices, [id](const FileNotice& notice) { return notice.id == id; });
  publish(std::move(next));
}

void StorageProblems::publish(StorageStatus status) {
  if (status == this->status()) return;
  m_status.set(std::move(status));
}

}  // namespace velmora::storage
