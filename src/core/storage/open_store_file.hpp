#pragma once

// The parts of StorageService that its two source files share: an open store file with its
// queue of writes, and the line on standard error that each storage failure gets.

#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/loop/one_shot_value.hpp"
#include "core/storage/storage_service.hpp"
#include "core/storage/store.hpp"

namespace velmora::storage {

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
  // Why the file could not be opened; an empty text when it could.
  FailureReason failure;
};

// An open store takes the value at once, so that a read issued after the write sees it; a store
// still opening gets it, in order, when the opening ends. The opening may also have ended
// during the call that created the entry.
void addPending(StorageService::OpenFile& entry, PendingWrite write);

// The user hears of failed saves in the window; this line is for whoever looks at the terminal.
void reportStorageFailure(std::string_view what, std::string_view fileName,
                          std::string_view detail);

[[nodiscard]] std::string describeException(std::exception_ptr error);

}  // namespace velmora::storage
