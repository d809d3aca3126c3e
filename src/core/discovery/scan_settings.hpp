#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

#include "core/device/discovered_device.hpp"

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

enum class RangeLocation { local, remote };

[[nodiscard]] constexpr ScanSettings scanSettingsFor(RangeLocation location) noexcept {
  return location == RangeLocation::local ? LOCAL_SCAN_SETTINGS : REMOTE_SCAN_SETTINGS;
}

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
