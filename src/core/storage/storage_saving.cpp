// StorageService: the saving of the store files, and what happens when a save fails.

#include <utility>

#include "core/loop/spawn_detached.hpp"
#include "core/storage/open_store_file.hpp"
#include "core/storage/storage_service.hpp"

namespace velmora::storage {
namespace {

// The values of the keys that the writes set, as the store holds them now.
UnsavedValues valuesOf(const std::deque<PendingWrite>& writes, const Store& store) {
  UnsavedValues values;
  for (const PendingWrite& write : writes) {
    if (write.value) {
      values.insert_or_assign(write.key, *write.value);
    } else if (const auto found = store.find(write.key); found != store.end()) {
      values.insert_or_assign(write.key, found->second);
    }
  }
  return values;
}

std::vector<std::string> keysOf(const std::deque<PendingWrite>& writes) {
  std::vector<std::string> keys;
  for (const PendingWrite& write : writes) keys.push_back(write.key);
  return keys;
}

}  // namespace

void StorageService::startSaving(const std::shared_ptr<OpenFile>& entry) {
  if (entry->saving) return;
  entry->saving = true;
  loop::spawnDetached(m_executor, saveQueued(entry));
}

// The one saver of a file: it saves the store again and again until no write waits for a save,
// so no two saves of one file are ever under way at once. Writes that arrive during a save are
// carried by the next one.
boost::asio::awaitable<void> StorageService::saveQueued(std::shared_ptr<OpenFile> entry) {
  const bool opened = co_await entry->opened.wait();
  if (!opened) {
    giveUp(entry);
    entry->saving = false;
    const std::deque<PendingWrite> failed = std::exchange(entry->pending, {});
    saveFailed(entry->name, entry->failure, valuesOf(failed, entry->store));
    for (const PendingWrite& write : failed) write.saved->set(false);
    savingStopped();
    co_return;
  }
  while (!entry->pending.empty()) {
    const std::deque<PendingWrite> batch = std::exchange(entry->pending, {});
    const std::optional<FailureReason> failure = co_await saveEntry(entry);
    if (failure) {
      saveFailed(entry->name, *failure, valuesOf(batch, entry->store));
    } else {
      m_problems.saved(entry->name, keysOf(batch));
    }
    for (const PendingWrite& write : batch) write.saved->set(!failure);
    if (failure) {
      giveUp(entry);
      entry->saving = false;
      // Writes issued during the failed save were never tried; they go to a fresh opening of
      // the file, ahead of anything issued later.
      if (!entry->pending.empty()) {
        const std::shared_ptr<OpenFile> fresh = entryFor(entry->name);
        for (PendingWrite& write : std::exchange(entry->pending, {})) {
          if (!write.value) write.value = entry->store.at(write.key);
          addPending(*fresh, std::move(write));
        }
        startSaving(fresh);
      }
      savingStopped();
      co_return;
    }
  }
  entry->saving = false;
  savingStopped();
}

boost::asio::awaitable<std::optional<FailureReason>> StorageService::saveEntry(
    std::shared_ptr<OpenFile> entry) {
  const std::filesystem::path path = *m_folder / entry->name;
  try {
    if (m_copyBeforeSave.contains(entry->name)) {
      const KeptCopy copy = co_await m_files->keepCopy(path);
      if (copy.error) {
        reportStorageFailure("keeping a copy of", entry->name, copy.error.message());
        co_return FailureReason{copy.error.message(), copy.error};
      }
      copyKept(entry->name, copy);
    }
    const FileResult result = co_await m_files->save(path, entry->store);
    if (result.ok()) co_return std::nullopt;
    reportStorageFailure("saving", entry->name, result.step + ": " + result.error.message());
    co_return FailureReason{result.error.message(), result.error};
  } catch (...) {
    const std::string failure = describeException(std::current_exception());
    reportStorageFailure("saving", entry->name, failure);
    co_return FailureReason{failure, {}};
  }
}

void StorageService::keepCopyNow(std::string fileName) {
  // Until the copy is made, no save may replace the file; a save that comes first makes it.
  m_copyBeforeSave.insert(fileName);
  if (!m_folder) return;
  auto task = [](StorageService& service, std::string name,
                 std::weak_ptr<bool> alive) -> boost::asio::awaitable<void> {
    const std::filesystem::path path = *service.m_folder / name;
    const KeptCopy copy = co_await service.m_files->keepCopy(path);
    if (alive.expired() || !service.m_copyBeforeSave.contains(name)) co_return;
    if (copy.error) {
      reportStorageFailure("keeping a copy of", name, copy.error.message());
      co_return;  // the next save tries again before it replaces the file
    }
    service.copyKept(name, copy);
  };
  loop::spawnDetached(m_executor, task(*this, std::move(fileName), m_alive));
}

void StorageService::copyKept(const std::string& fileName, const KeptCopy& copy) {
  m_copyBeforeSave.erase(fileName);
  // A missing file needs no copy and gets no notice.
  if (copy.path) m_problems.addNotice(FileNoticeKind::RepairedCopy, fileName, *copy.path);
}

void StorageService::saveFailed(const std::string& fileName, FailureReason reason,
                                UnsavedValues values) {
  m_problems.saveFailed(fileName, std::move(reason), std::move(values));
}

void StorageService::retryUnsaved() {
  // Copied: each write below takes its value out of the list.
  const auto unsaved = m_problems.unsaved();
  for (const auto& [fileName, values] : unsaved) {
    // A save of the file under way reports for itself, with newer values.
    if (const auto found = m_stores.find(fileName);
        found != m_stores.end() && (found->second->saving || !found->second->pending.empty())) {
      continue;
    }
    for (const auto& [key, value] : values) startWrite(key, value, fileName);
  }
}

}  // namespace velmora::storage
