/*
 * Reads a store file into a Store, with a state that tells how the read went, and writes a Store
 * back whole. Opening clears leftovers first, then reads, and moves a file that does not parse
 * aside so that the store starts empty.
 */
#include "core/storage/store_file.hpp"

#include <utility>

#include "core/storage/aside_file.hpp"
#include "core/storage/crash_leftovers.hpp"
#include "core/storage/store_text.hpp"

namespace velmora::storage {

StoreFileRead readStoreFile(const std::filesystem::path& path) {
  StoreFileRead result;
  std::error_code error;
  std::optional<std::string> text = readFileBytes(path, error, MAX_STORE_FILE_BYTES);
  if (!text) {
    if (error == std::errc::no_such_file_or_directory) {
      // A missing file is no failure: the error stays unset, and openEntry accepts the empty
      // store.
      result.state = StoreFileState::Missing;
    } else if (error == std::errc::file_too_large) {
      result.state = StoreFileState::TooLarge;
      result.error = error;
    } else {
      result.state = StoreFileState::Failed;
      result.error = error;
    }
    return result;
  }
  if (std::optional<Store> store = parseStoreText(std::move(*text))) {
    result.store = std::move(*store);
    result.state = StoreFileState::Loaded;
  } else {
    result.state = StoreFileState::NotAnObject;
  }
  return result;
}

StoreFileRead openStoreFile(const std::filesystem::path& path) {
  // Every save of the file starts after its opening, so whatever temporary file of it exists
  // now was left by a save that never finished.
  static_cast<void>(removeCrashLeftovers(path));
  StoreFileRead result = readStoreFile(path);
  if (result.state != StoreFileState::NotAnObject) return result;
  result.asidePath = setFileAside(path, AsideReason::Unreadable, result.error);
  // A file that could not be moved away still holds its content; Failed makes openEntry refuse it,
  // so no save replaces it.
  if (!result.asidePath) result.state = StoreFileState::Failed;
  return result;
}

FileResult saveStoreFile(const std::filesystem::path& path, const Store& store) {
  return replaceFileAtomically(path, formatStore(store));
}

}  // namespace velmora::storage
