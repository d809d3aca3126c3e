/*
 * Picks a scan's probe time limit and concurrency by whether its range lies inside a local
 * network.
 */
#include "core/discovery/scan_settings.hpp"

namespace velmora::discovery {

ScanSettings scanSettingsFor(const net::Ipv4Range& range,
                             std::span<const net::LocalNetwork> networks) {
  return net::isInsideLocalNetwork(range, networks) ? LOCAL_SCAN_SETTINGS : REMOTE_SCAN_SETTINGS;
}

}  // namespace velmora::discovery
