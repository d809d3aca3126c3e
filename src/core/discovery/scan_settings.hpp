#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <span>

#include "core/device/discovered_device.hpp"
#include "core/net/ipv4_range.hpp"
#include "core/net/local_network.hpp"

namespace velmora::discovery {

// How a scan probes: each probe's time limit (connect timeout and deadline at once) and the
// largest number of probes in flight.
struct ScanSettings {
  std::chrono::milliseconds timeoutMs{300};
  std::size_t concurrency = 32;

  friend bool operator==(const ScanSettings&, const ScanSettings&) = default;
};

// Inside one of the machine's networks devices answer within a few milliseconds, so probes can be
// short and many; beyond a router they get more time and fewer run at once.
inline constexpr ScanSettings LOCAL_SCAN_SETTINGS{std::chrono::milliseconds{300}, 32};
inline constexpr ScanSettings REMOTE_SCAN_SETTINGS{std::chrono::milliseconds{1000}, 16};

// The settings for scanning the range: the local ones when the range is one of the machine's
// networks or lies within one, the remote ones anywhere else (also when no network is known).
[[nodiscard]] ScanSettings scanSettingsFor(const net::Ipv4Range& range,
                                           std::span<const net::LocalNetwork> networks);

struct ScanProgress {
  std::size_t done = 0;   // probes finished so far, found or not
  std::size_t total = 0;  // addresses in the scan

  friend bool operator==(const ScanProgress&, const ScanProgress&) = default;
};

struct ScanOptions {
  ScanSettings settings = LOCAL_SCAN_SETTINGS;
  // Called with each device the moment it is identified, before that address's progress.
  std::function<void(const device::DiscoveredDevice&)> onFound;
  // Called after each probe; done counts 1, 2, ... total, each once and in this order.
  std::function<void(const ScanProgress&)> onProgress;
};

}  // namespace velmora::discovery
