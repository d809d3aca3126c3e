#include "core/storage/save_retry.hpp"

#include <boost/system/error_code.hpp>

namespace velmora::storage {

SaveRetry::SaveRetry(boost::asio::any_io_executor executor, StorageService& storage,
                     std::chrono::steady_clock::duration interval)
    : m_storage(storage),
      m_interval(interval),
      m_timer(std::move(executor)),
      m_subscription(m_storage.subscribeStatus([this](const StorageStatus& status) {
        if (!status.failures.empty()) arm();
      })) {
  if (!m_storage.status().failures.empty()) arm();
}

void SaveRetry::arm() {
  if (m_armed) return;
  m_armed = true;
  m_timer.expires_after(m_interval);
  // A timer destroyed with this object completes with an error and touches nothing.
  m_timer.async_wait([this](const boost::system::error_code& error) {
    if (error) return;
    m_armed = false;
    m_storage.retryUnsaved();
    // A retry that fails again arms the timer through the status; one still under way, or a
    // failure that no retry could reach, is looked at again after the next interval.
    if (!m_storage.status().failures.empty()) arm();
  });
}

}  // namespace velmora::storage
