/*
 * Puts a write in a store file's queue, setting its value first when the store is already open,
 * and turns failures into text for standard error.
 */
#include "core/storage/open_store_file.hpp"

#include <cstdio>
#include <utility>

namespace velmora::storage {

void addPending(StorageService::OpenFile& entry, PendingWrite write) {
  if (const bool* opened = entry.opened.peek(); opened != nullptr && *opened && write.value) {
    // The exchange leaves the queued write without a value; a moved-from optional would still
    // count as set, and valuesOf would take it instead of the store's value.
    entry.store.insert_or_assign(write.key, *std::exchange(write.value, {}));
  }
  entry.pending.push_back(std::move(write));
}

void reportStorageFailure(std::string_view what, std::string_view fileName,
                          std::string_view detail) {
  std::fprintf(stderr, "velmora: %.*s %.*s failed: %.*s\n", static_cast<int>(what.size()),
               what.data(), static_cast<int>(fileName.size()), fileName.data(),
               static_cast<int>(detail.size()), detail.data());
}

std::string describeException(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& exception) {
    return exception.what();
  } catch (...) {
    return "unknown error";
  }
}

}  // namespace velmora::storage
