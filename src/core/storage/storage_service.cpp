#include "core/storage/storage_service.hpp"

#include <cstdio>
#include <deque>
#include <exception>
#include <optional>
#include <utility>

#include "core/loop/spawn_detached.hpp"
#include "core/storage/open_store_file.hpp"

namespace velmora::storage {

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
  m_problems.superseded(fileName, key);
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
    reportStorageFailure("opening", entry->name, "no data folder");
    entry->failure = {"no data folder", {}};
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
      entry->failure = {result.error.message(), result.error};
      reportStorageFailure("opening", entry->name, entry->failure.text);
    }
    if (result.asidePath) {
      m_problems.addNotice(FileNoticeKind::SetAside, entry->name, *result.asidePath);
    }
    if (result.state == StoreFileState::TooLarge) {
      m_problems.addNotice(FileNoticeKind::TooLarge, entry->name);
    }
  } catch (...) {
    entry->failure = {describeException(std::current_exception()), {}};
    reportStorageFailure("opening", entry->name, entry->failure.text);
  }
  entry->opened.set(opened);
}

void StorageService::giveUp(const std::shared_ptr<OpenFile>& entry) {
  if (const auto found = m_stores.find(entry->name);
      found != m_stores.end() && found->second == entry) {
    m_stores.erase(found);
  }
}

}  // namespace velmora::storage
