#include "core/discovery/discovery_service.hpp"

#include <algorithm>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <exception>
#include <utility>

#include "core/device/device_reply_json.hpp"
#include "core/device/identify_device.hpp"
#include "core/net/host_addresses.hpp"
#include "core/net/ipv4.hpp"

namespace velmora::discovery {

namespace asio = boost::asio;

// The state of one scan, shared by its workers and by nothing else. Workers touch it only between
// waits on the one loop, so taking the next address is a single indivisible step.
struct DiscoveryService::Scan {
  Scan(asio::any_io_executor executor, std::vector<net::Ipv4Address> hosts, ScanOptions scanOptions)
      : addresses(std::move(hosts)),
        options(std::move(scanOptions)),
        allStopped(std::move(executor), asio::steady_timer::time_point::max()) {}

  std::vector<net::Ipv4Address> addresses;
  ScanOptions options;
  std::size_t cursor = 0;
  std::size_t done = 0;
  std::vector<device::DiscoveredDevice> found;
  std::size_t running = 0;
  std::exception_ptr failure;
  // Never expires on its own; cancelling it wakes the scan when the last worker has stopped.
  asio::steady_timer allStopped;
};

DiscoveryService::DiscoveryService(std::shared_ptr<device::DeviceHttp> http, net::NetworkLister lister)
    : m_http(std::move(http)), m_lister(std::move(lister)) {}

asio::awaitable<net::LocalNetworksResult> DiscoveryService::listLocalNetworks() const {
  co_return m_lister();
}

asio::awaitable<std::optional<device::DiscoveredDevice>> DiscoveryService::probe(
    net::Ipv4Address ip, std::chrono::milliseconds timeLimit) const {
  auto reply = co_await m_http->get(ip, "/shelly", timeLimit, {});
  if (!reply) co_return std::nullopt;
  const unsigned status = (*reply)->status();
  if (status < 200 || status > 299) co_return std::nullopt;
  const auto body = co_await (*reply)->readBody();
  if (!body) co_return std::nullopt;
  const auto value = device::parseDeviceReply(*body);
  if (!value) co_return std::nullopt;
  co_return device::identifyDevice(net::formatIpv4(ip), *value);
}

asio::awaitable<void> DiscoveryService::runWorker(std::shared_ptr<Scan> scan) const {
  const auto total = scan->addresses.size();
  while (scan->cursor < total) {
    const auto index = scan->cursor++;
    auto device = co_await probe(scan->addresses[index], scan->options.settings.timeoutMs);
    ++scan->done;
    // After a callback has failed the scan only lets the probes in flight end, quietly.
    if (scan->failure) co_return;
    if (!report(*scan, std::move(device))) co_return;
  }
}

bool DiscoveryService::report(Scan& scan, std::optional<device::DiscoveredDevice> device) {
  try {
    if (device) {
      scan.found.push_back(std::move(*device));
      if (scan.options.onFound) scan.options.onFound(scan.found.back());
    }
    if (scan.options.onProgress) {
      scan.options.onProgress(ScanProgress{scan.done, scan.addresses.size()});
    }
    return true;
  } catch (...) {
    // The failure is recorded at once, so that no worker starts another address after it.
    scan.failure = std::current_exception();
    scan.cursor = scan.addresses.size();
    return false;
  }
}

asio::awaitable<std::vector<device::DiscoveredDevice>> DiscoveryService::scanRange(
    net::Ipv4Range range, ScanOptions options) const {
  auto addresses = net::hostAddresses(range.network, range.prefixLen);
  if (addresses.empty()) co_return std::vector<device::DiscoveredDevice>{};
  const auto total = addresses.size();
  // A concurrency of 0 would start nobody and never end; one worker at least does the work.
  const auto workers = std::clamp<std::size_t>(options.settings.concurrency, 1, total);

  const auto executor = co_await asio::this_coro::executor;
  auto scan = std::make_shared<Scan>(executor, std::move(addresses), std::move(options));
  for (std::size_t i = 0; i < workers; ++i) {
    ++scan->running;
    asio::co_spawn(executor, runWorker(scan), [scan](std::exception_ptr error) {
      if (error && !scan->failure) {
        scan->failure = error;
        scan->cursor = scan->addresses.size();
      }
      if (--scan->running == 0) scan->allStopped.cancel();
    });
  }
  if (scan->running > 0) {
    const auto [stopped] =
        co_await scan->allStopped.async_wait(asio::as_tuple(asio::use_awaitable));
    (void)stopped;
  }
  if (scan->failure) std::rethrow_exception(scan->failure);

  std::stable_sort(scan->found.begin(), scan->found.end(),
                   [](const auto& a, const auto& b) { return net::compareIpv4(a.ip, b.ip) < 0; });
  co_return std::move(scan->found);
}

}  // namespace velmora::discovery
