#pragma once

#include <boost/asio/awaitable.hpp>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "core/storage/file_ops.hpp"
#include "core/storage/store.hpp"
#include "core/storage/store_file.hpp"

namespace velmora::storage {

// Where the copy of a file was kept: none for a missing file, which needs no copy.
struct KeptCopy {
  std::optional<std::filesystem::path> path;
  std::error_code error;  // set when the copy could not be made
};

// The disk operations behind StorageService. They are awaitables so that a test can slow them
// down (and let saves overlap with new writes) and so that a writer off the loop could replace
// the direct one without touching the service.
class StoreFileAccess {
 public:
  virtual ~StoreFileAccess() = default;

  // Reads a store file, setting aside a file whose text is not a JSON object (openStoreFile).
  [[nodiscard]] virtual boost::asio::awaitable<StoreFileRead> open(std::filesystem::path path) = 0;

  // Writes the whole store to its file (saveStoreFile).
  [[nodiscard]] virtual boost::asio::awaitable<FileResult> save(std::filesystem::path path,
                                                                Store store) = 0;

  // Keeps a copy of the file beside it under its "repaired" aside name, unless such a copy with
  // the same content exists already (keepRepairedCopy). A missing file needs no copy and
  // succeeds.
  [[nodiscard]] virtual boost::asio::awaitable<KeptCopy> keepCopy(std::filesystem::path path) = 0;
};

// Does the file work at once on the calling thread.
[[nodiscard]] std::shared_ptr<StoreFileAccess> directStoreFileAccess();

// Does the file work on one thread of its own, one operation after the other in the order asked,
// and completes on the caller's executor. A save of a large projects file (formatting, writing,
// flushing to the disk) holds a thread for several milliseconds, which the core loop should not
// wait for. Operations already handed over finish before the object is destroyed.
[[nodiscard]] std::shared_ptr<StoreFileAccess> backgroundStoreFileAccess();

}  // namespace velmora::storage
