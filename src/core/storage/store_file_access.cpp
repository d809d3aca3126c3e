/*
 * Offers the blocking store file functions as awaitables in two forms behind one interface. The
 * direct form does the work inside the awaited coroutine and so holds up the awaiting thread. The
 * background form wraps the same call in a closure and spawns it on a pool of one thread, whose
 * result or exception comes back through the awaitable. Both share keepCopyNow, so they report a
 * missing file alike.
 */
#include "core/storage/store_file_access.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <type_traits>
#include <utility>

#include "core/storage/aside_file.hpp"

namespace velmora::storage {
namespace {

KeptCopy keepCopyNow(const std::filesystem::path& path) {
  KeptCopy kept;
  kept.path = keepRepairedCopy(path, kept.error);
  // A missing file needs no copy, so its error is cleared and the caller sees neither path nor
  // error; every other error stays set.
  if (!kept.path && kept.error == std::errc::no_such_file_or_directory) kept.error.clear();
  return kept;
}

class DirectStoreFileAccess final : public StoreFileAccess {
 public:
  boost::asio::awaitable<StoreFileRead> open(std::filesystem::path path) override {
    co_return openStoreFile(path);
  }

  boost::asio::awaitable<FileResult> save(std::filesystem::path path, Store store) override {
    co_return saveStoreFile(path, store);
  }

  boost::asio::awaitable<KeptCopy> keepCopy(std::filesystem::path path) override {
    co_return keepCopyNow(path);
  }
};

class BackgroundStoreFileAccess final : public StoreFileAccess {
 public:
  BackgroundStoreFileAccess(const BackgroundStoreFileAccess&) = delete;
  BackgroundStoreFileAccess& operator=(const BackgroundStoreFileAccess&) = delete;
  BackgroundStoreFileAccess() = default;
  // Waits until the operations already handed over have run. The pool's own destructor would stop
  // it first and could drop a queued save.
  ~BackgroundStoreFileAccess() override { m_thread.join(); }

  boost::asio::awaitable<StoreFileRead> open(std::filesystem::path path) override {
    return onThread([path = std::move(path)] { return openStoreFile(path); });
  }

  boost::asio::awaitable<FileResult> save(std::filesystem::path path, Store store) override {
    // The closure owns the path and the store, so the work on the other thread never refers to the
    // caller's objects.
    return onThread(
        [path = std::move(path), store = std::move(store)] { return saveStoreFile(path, store); });
  }

  boost::asio::awaitable<KeptCopy> keepCopy(std::filesystem::path path) override {
    return onThread([path = std::move(path)] { return keepCopyNow(path); });
  }

 private:
  // Runs `work` on the thread; the awaiting coroutine resumes on its own executor. An exception
  // thrown by `work` reaches the awaiting coroutine.
  template <class Work>
  boost::asio::awaitable<std::invoke_result_t<Work&>> onThread(Work work) {
    return boost::asio::co_spawn(
        m_thread,
        [work = std::move(work)]() mutable -> boost::asio::awaitable<std::invoke_result_t<Work&>> {
          co_return work();
        },
        boost::asio::use_awaitable);
  }

  // One thread keeps the order: the work has no suspension point, so a later save cannot overtake
  // an earlier one.
  boost::asio::thread_pool m_thread{1};
};

}  // namespace

std::shared_ptr<StoreFileAccess> directStoreFileAccess() {
  return std::make_shared<DirectStoreFileAccess>();
}

std::shared_ptr<StoreFileAccess> backgroundStoreFileAccess() {
  return std::make_shared<BackgroundStoreFileAccess>();
}

}  // namespace velmora::storage
