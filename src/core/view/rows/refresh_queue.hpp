#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <cstddef>
#include <functional>
#include <memory>

#include "core/device/discovered_device.hpp"

namespace velmora::view {

// Refreshes devices in the order they were asked for, at most `limit` at once, as the range
// scanner probes addresses: a project of a thousand devices must not open a thousand
// connections at once, which would run the process out of file descriptors and show every
// device past the limit as not reachable. A device that is still waiting when it is asked for
// again keeps its place and takes the newer record. Lives on the core loop.
class RefreshQueue {
 public:
  using Refresh = std::function<boost::asio::awaitable<void>(device::DiscoveredDevice)>;

  RefreshQueue(boost::asio::any_io_executor executor, std::size_t limit, Refresh refresh);
  RefreshQueue(const RefreshQueue&) = delete;
  RefreshQueue& operator=(const RefreshQueue&) = delete;
  // Drops the devices still waiting; the refreshes under way end on their own, and no new one
  // starts.
  ~RefreshQueue();

  // Queues the device and starts it at once while fewer than `limit` refreshes run.
  void add(device::DiscoveredDevice device);

  [[nodiscard]] std::size_t running() const noexcept;
  [[nodiscard]] std::size_t waiting() const noexcept;

 private:
  struct State;
  static boost::asio::awaitable<void> work(std::shared_ptr<State> state);

  // Shared with the workers, which outlive the queue by the refresh that each has under way.
  std::shared_ptr<State> m_state;
};

}  // namespace velmora::view
