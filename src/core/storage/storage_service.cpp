#include "core/storage/storage_service.hpp"

#include <cstdio>
#include <deque>
#include <exception>
#include <optional>
#include <utility>

#include "core/loop/spawn_detached.hpp"

namespace velmora::storage {
namespace {

// Storage failures never reach the user, but they are worth a line for whoever looks.
void reportFailure(std::string_view what, std::string_view fileName, std::string_view detail) {
  std::fprintf(stderr, "velmora: %.*s %.*s failed: %.*s\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(fileName.size()), fileName.data(),
               static_cast<int>(detail.size()), detail.data());
}

std::string describe(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace

// A write waiting for the save that carries its value.
struct PendingWrite {
  std::string key;
  // The value while it waits for the file to open; once it has been set in the store, none.
  std::optional<StoreValue> value;
  std::shared_ptr<loop::OneShotValue<bool>> saved;
};

struct StorageService::OpenFile {
  OpenFile(const boost::asio::any_io_executor& executor, std::string name)
      : name(std::move(name)), opened(executor) {}

  std::string name;
  // Whether the file could be opened; everyone who needs the store waits for this one opening.
  loop::OneShotValue<bool> opened;
  Store store;
  // Writes in the order they were issued, not yet part of a save.
  std::deque<PendingWrite> pending;
  bool saving = false;
};

namespace {

// An open store takes the value at once, so that a read issued after the write sees it; a store
// still opening gets it, in order, when the opening ends. The opening may also have ended
// during the call that created the entry.
void addPending(StorageService::OpenFile& entry, PendingWrite write) {
  if (const bool* opened = entry.opened.peek(); opened != nullptr && *opened && write.value) {
    entry.store.insert_or_assign(write.key, *std::exchange(write.value, {}));
  }
  entry.pending.push_back(std::move(write));
}

}  // namespace

StorageService::StorageService(boost::asio::any_io_executor executor,
                               std::optional<std::filesystem::path> folder,
                               std::shared_ptr<StoreFileAccess> files)
    : m_executor(std::move(executor)), m_folder(std::move(folder)), m_files(std::move(files)) {}

StorageService::~StorageService() = default;

boost::asio::awaitable<nlohmann::json> StorageService::read(std::string key, std::string fileName) {
  const std::shared_ptr<OpenFile> entry = co_await open(std::move(fileName));
  if (!entry) co_return nullptr;
  const auto found = entry->store.find(key);
  if (found == entry->store.end()) co_return nullptr;
  co_return found->second.toJson();
}

boost::asio::awaitable<std::shared_ptr<const std::string>> StorageService::readText(
    std::string key, std::string fileName) {
  const std::shared_ptr<OpenFile> entry = co_await open(std::move(fileName));
  if (!entry) co_return nullptr;
  const auto found = entry->store.find(key);
  if (found == entry->store.end()) co_return nullptr;
  co_return found->second.jsonText();
}

boost::asio::awaitable<void> StorageService::write(std::string key, StoreValue value,
                                                   std::string fileName) {
  // The write joins the file's queue before this coroutine first waits, so the queue holds the
  // writes in the order in which they were issued.
  const auto saved = enqueue(std::move(key), std::move(value), fileName);
  try {
    const bool ignored = co_await saved->wait();
    (void)ignored;
  } catch (const std::exception&) {
    // The loop is shutting down; a write reports nothing either way.
  }
}

void StorageService::startWrite(std::string key, StoreValue value, std::string fileName) {
  static_cast<void>(enqueue(std::move(key), std::move(value), fileName));
}

std::shared_ptr<loop::OneShotValue<bool>> StorageService::enqueue(std::string key,
                                                                  StoreValue value,
                                                                  std::string_view fileName) {
  const std::shared_ptr<OpenFile> entry = entryFor(fileName);
  auto saved = std::make_shared<loop::OneShotValue<bool>>(m_executor);
  addPending(*entry, {std::move(key), std::move(value), saved});
  startSaving(entry);
  return saved;
}

boost::asio::awaitable<std::shared_ptr<StorageService::OpenFile>> StorageService::open(
    std::string fileName) {
  std::shared_ptr<OpenFile> entry = entryFor(fileName);
  const bool opened = co_await entry->opened.wait();
  if (!opened) {
    giveUp(entry);
    co_return nullptr;
  }
  co_return entry;
}

void StorageService::keepCopyBeforeNextSave(std::string fileName) {
  m_copyBeforeSave.insert(std::move(fileName));
}

bool StorageService::idle() const noexcept {
  for (const auto& [name, entry] : m_stores) {
    if (entry->saving || !entry->pending.empty()) return false;
  }
  return true;
}

boost::asio::awaitable<void> StorageService::whenIdle() {
  if (idle()) co_return;
  if (!m_idleSignal || m_idleSignal->isSet()) {
    m_idleSignal = std::make_unique<loop::OneShotValue<bool>>(m_executor);
  }
  // The wait keeps what it needs of the signal, so that a service destroyed meanwhile wakes it
  // with an error instead of leaving it behind.
  const bool ignored = co_await m_idleSignal->wait();
  (void)ignored;
}

void StorageService::savingStopped() {
  if (m_idleSignal && idle()) m_idleSignal->set(true);
}

std::shared_ptr<StorageService::OpenFile> StorageService::entryFor(std::string_view fileName) {
  if (const auto found = m_stores.find(fileName); found != m_stores.end()) return found->second;
  auto entry = std::make_shared<OpenFile>(m_executor, std::string{fileName});
  m_stores.emplace(entry->name, entry);
  loop::spawnDetached(m_executor, openEntry(entry));
  return entry;
}

boost::asio::awaitable<void> StorageService::openEntry(std::shared_ptr<OpenFile> entry) {
  if (!m_folder) {
    reportFailure("opening", entry->name, "no data folder");
    entry->opened.set(false);
    co_return;
  }
  bool opened = false;
  try {
    StoreFileRead result = co_await m_files->open(*m_folder / entry->name);
    // A file that cannot be read, or is too large to be read, must not be saved over.
    opened = result.state != StoreFileState::Failed && result.state != StoreFileState::TooLarge;
    if (opened) {
      entry->store = std::move(result.store);
      // Writes issued while the file was opening are set in their order before anyone who
      // waited for the opening reads the store.
      for (PendingWrite& write : entry->pending) {
        if (write.value) entry->store.insert_or_assign(write.key, *std::exchange(write.value, {}));
      }
    } else {
      reportFailure("opening", entry->name, result.error.message());
    }
  } catch (...) {
    reportFailure("opening", entry->name, describe(std::current_exception()));
  }
  entry->opened.set(opened);
}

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
    for (PendingWrite& write : std::exchange(entry->pending, {})) write.saved->set(false);
    savingStopped();
    co_return;
  }
  while (!entry->pending.empty()) {
    const std::deque<PendingWrite> batch = std::exchange(entry->pending, {});
    const bool saved = co_await saveEntry(entry);
    for (const PendingWrite& write : batch) write.saved->set(saved);
    if (!saved) {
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

boost::asio::awaitable<bool> StorageService::saveEntry(std::shared_ptr<OpenFile> entry) {
  const std::filesystem::path path = *m_folder / entry->name;
  try {
    if (const auto copy = m_copyBeforeSave.find(entry->name); copy != m_copyBeforeSave.end()) {
      const std::error_code copyError = co_await m_files->keepCopy(path);
      if (copyError) {
        reportFailure("keeping a copy of", entry->name, copyError.message());
        co_return false;
      }
      m_copyBeforeSave.erase(entry->name);
    }
    const FileResult result = co_await m_files->save(path, entry->store);
    if (!result.ok()) {
      reportFailure("saving", entry->name, result.step + ": " + result.error.message());
    }
    co_return result.ok();
  } catch (...) {
    reportFailure("saving", entry->name, describe(std::current_exception()));
    co_return false;
  }
}

void StorageService::giveUp(const std::shared_ptr<OpenFile>& entry) {
  if (const auto found = m_stores.find(entry->name);
      found != m_stores.end() && found->second == entry) {
    m_stores.erase(found);
  }
}

}  // namespace velmora::storage
