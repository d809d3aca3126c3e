#include "core/storage/store_file_access.hpp"

#include <utility>

#include "core/storage/aside_file.hpp"

namespace velmora::storage {
namespace {

class DirectStoreFileAccess final : public StoreFileAccess {
 public:
  boost::asio::awaitable<StoreFileRead> open(std::filesystem::path path) override {
    co_return openStoreFile(path);
  }

  boost::asio::awaitable<FileResult> save(std::filesystem::path path, Store store) override {
    co_return saveStoreFile(path, store);
  }

  boost::asio::awaitable<std::error_code> keepCopy(std::filesystem::path path) override {
    std::error_code error;
    const auto copy = copyFileAside(path, AsideReason::Repaired, error);
    if (!copy && error == std::errc::no_such_file_or_directory) error.clear();
    co_return error;
  }
};

}  // namespace

std::shared_ptr<StoreFileAccess> directStoreFileAccess() {
  return std::make_shared<DirectStoreFileAccess>();
}

}  // namespace velmora::storage
