#pragma once

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <filesystem>
#include <memory>
#include <string_view>

#include "core/storage/storage_service.hpp"
#include "store_test_support.hpp"

namespace velmora::storage::testing {

// A storage service made on first use, on a data folder inside a fresh temporary folder, with a
// file access that the test can slow down and make refuse.
class StorageServiceFixture : public ::testing::Test {
 protected:
  [[nodiscard]] std::filesystem::path dataFolder() const {
    return m_folder.path() / "com.orbanet.velmora";
  }
  [[nodiscard]] std::filesystem::path fileIn(std::string_view name) const {
    return dataFolder() / name;
  }

  StorageService& service() {
    if (!m_service) {
      m_service =
          std::make_unique<StorageService>(m_context.get_executor(), dataFolder(), m_access);
    }
    return *m_service;
  }

  TemporaryFolder m_folder;
  boost::asio::io_context m_context;
  std::shared_ptr<RecordingStoreAccess> m_access = std::make_shared<RecordingStoreAccess>();
  std::unique_ptr<StorageService> m_service;
};

}  // namespace velmora::storage::testing
