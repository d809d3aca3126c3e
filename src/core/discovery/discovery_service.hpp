#pragma once

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/device/device_http.hpp"
#include "core/device/discovered_device.hpp"
#include "core/discovery/scan_settings.hpp"
#include "core/net/ipv4.hpp"
#include "core/net/ipv4_range.hpp"
#include "core/net/network_listing.hpp"

namespace velmora::discovery {

// Finds Shelly devices: lists the machine's networks and scans a range by asking every host
// address for its identification reply, with a bounded number of requests in flight. Holds
// nothing between scans; several scans may run at once. Lives on the core loop.
class DiscoveryService {
 public:
  DiscoveryService(std::shared_ptr<device::DeviceHttp> http, net::NetworkLister lister);

  // The listing unchanged and in its order, or its failure with the system's text.
  [[nodiscard]] boost::asio::awaitable<net::LocalNetworksResult> listLocalNetworks() const;

  // Asks ip for /shelly under one time limit for the whole exchange. Any failure, a status
  // outside 200 to 299, a body that is not JSON and a reply that is not a Shelly
  // identification all give none.
  [[nodiscard]] boost::asio::awaitable<std::optional<device::DiscoveredDevice>> probe(
      net::Ipv4Address ip, std::chrono::milliseconds timeLimit) const;

  // Probes every host address of the range (none for /31, /32, ranges above the host limit or a
  // network that is not an address), at most settings.concurrency at once, in ascending order.
  // Completes after the last progress call with the devices found, ordered by address. Fails only
  // when a callback throws; then no further address is started and, once the probes in flight
  // have ended, the scan fails with that exception.
  [[nodiscard]] boost::asio::awaitable<std::vector<device::DiscoveredDevice>> scanRange(
      net::Ipv4Range range, ScanOptions options = {}) const;

 private:
  struct Scan;
  [[nodiscard]] boost::asio::awaitable<void> runWorker(std::shared_ptr<Scan> scan) const;
  // Records a finished probe and calls the callbacks; false when one of them failed.
  [[nodiscard]] static bool report(Scan& scan, std::optional<device::DiscoveredDevice> device);

  std::shared_ptr<device::DeviceHttp> m_http;
  net::NetworkLister m_lister;
};

}  // namespace velmora::discovery
