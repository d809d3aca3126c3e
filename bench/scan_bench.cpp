// Scans one range in the lab and prints, on one line: the measured wall time of the scan, the
// ideal time of its schedule, their ratio, the CPU time the scan used and the devices found.
//
//   velmora-scan-bench RANGE TIMEOUT_MS CONCURRENCY LIVE_FILE
//
// LIVE_FILE lists the addresses where something answers (devices, the lab's own hosts); each of
// them is timed with a single probe after the scan. Every other address is silent and costs the
// full time limit. The ideal bound lets CONCURRENCY workers take the addresses in ascending order,
// each one busy for that address's own time, and is the moment the last one finishes.
#include <sys/resource.h>

#include <algorithm>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "core/device/device_http.hpp"
#include "core/discovery/discovery_service.hpp"
#include "core/net/host_addresses.hpp"
#include "core/net/ipv4.hpp"

namespace {

using namespace velmora;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

template <class T>
T run(boost::asio::io_context& context, boost::asio::awaitable<T> task) {
  auto future = boost::asio::co_spawn(context, std::move(task), boost::asio::use_future);
  context.restart();
  context.run();
  return future.get();
}

double idealSeconds(const std::vector<double>& durations, std::size_t workers) {
  std::priority_queue<double, std::vector<double>, std::greater<>> freeAt;
  for (std::size_t i = 0; i < workers; ++i) freeAt.push(0.0);
  double last = 0;
  for (const double duration : durations) {
    const double start = freeAt.top();
    freeAt.pop();
    freeAt.push(start + duration);
    last = std::max(last, start + duration);
  }
  return last;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: velmora-scan-bench RANGE TIMEOUT_MS CONCURRENCY LIVE_FILE\n", stderr);
    return 2;
  }
  const auto range = net::parseRange(argv[1]);
  if (!range) return 2;
  const discovery::ScanSettings settings{std::chrono::milliseconds{std::stoi(argv[2])},
                                         static_cast<std::size_t>(std::stoul(argv[3]))};
  std::set<std::string> live;
  std::ifstream liveFile(argv[4]);
  for (std::string line; std::getline(liveFile, line);) live.insert(line);

  boost::asio::io_context context(1);
  const auto http = std::make_shared<device::BeastDeviceHttp>();
  const discovery::DiscoveryService service(http, [] { return net::LocalNetworksResult{}; });
  discovery::ScanOptions options;
  options.settings = settings;

  const double cpuBefore = cpuSeconds();
  const auto started = Clock::now();
  const auto found = run(context, service.scanRange(*range, options));
  const double wall = Seconds(Clock::now() - started).count();
  const double cpu = cpuSeconds() - cpuBefore;

  std::vector<double> durations;
  for (const auto& address : net::hostAddresses(range->network, range->prefixLen)) {
    if (!live.contains(net::formatIpv4(address))) {
      durations.push_back(Seconds(settings.timeoutMs).count());
      continue;
    }
    const auto probeStarted = Clock::now();
    (void)run(context, service.probe(address, settings.timeoutMs));
    durations.push_back(Seconds(Clock::now() - probeStarted).count());
  }
  const double ideal = idealSeconds(durations, settings.concurrency);
  std::printf("%.3f %.3f %.3f %.3f %zu\n", wall, ideal, wall / ideal, cpu, found.size());
  return 0;
}
