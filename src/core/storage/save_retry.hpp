#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>

#include "core/loop/subscription.hpp"
#include "core/storage/storage_service.hpp"

namespace velmora::storage {

// How long after a failed save the values that it did not bring to the disk are saved again.
inline constexpr std::chrono::seconds SAVE_RETRY_INTERVAL{5};

// Saves again, every `interval` while any save of the store files has failed, what is not on
// disk yet, so that the user's changes reach the disk once it takes them again (a folder made
// writable, space freed) without waiting for the next change. Lives on the core loop.
class SaveRetry {
 public:
  SaveRetry(boost::asio::any_io_executor executor, StorageService& storage,
            std::chrono::steady_clock::duration interval = SAVE_RETRY_INTERVAL);
  SaveRetry(const SaveRetry&) = delete;
  SaveRetry& operator=(const SaveRetry&) = delete;

 private:
  void arm();

  StorageService& m_storage;
  std::chrono::steady_clock::duration m_interval;
  boost::asio::steady_timer m_timer;
  bool m_armed = false;
  loop::Subscription m_subscription;
};

}  // namespace velmora::storage
