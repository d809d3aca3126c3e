/*
 * Pins the time limit and concurrency of the two scan presets, and checks that scanSettingsFor
 * picks the local one only for a range lying wholly inside a listed network.
 */
#include "core/discovery/scan_settings.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace velmora::discovery {
namespace {

using namespace std::chrono_literals;

TEST(ScanSettingsTest, TheSettingsAreShortAndWideInsideAListedNetworkAndPatientElsewhere) {
  EXPECT_EQ(LOCAL_SCAN_SETTINGS, (ScanSettings{300ms, 32}));
  EXPECT_EQ(REMOTE_SCAN_SETTINGS, (ScanSettings{1000ms, 16}));
  EXPECT_EQ(ScanOptions{}.settings, LOCAL_SCAN_SETTINGS);

  const net::LocalNetwork lan{"eth0", "10.0.0.2", "255.255.255.0", 24};
  const net::LocalNetwork vpn{"tun0", "172.20.4.9", "255.255.0.0", 16};
  struct Case {
    net::Ipv4Range range;
    std::vector<net::LocalNetwork> networks;
    ScanSettings expected;
  };
  const Case cases[] = {
      {{"10.0.0.0", 24}, {lan}, LOCAL_SCAN_SETTINGS},         // the network itself
      {{"10.0.0.128", 30}, {lan}, LOCAL_SCAN_SETTINGS},       // a part of it
      {{"10.0.0.255", 32}, {lan}, LOCAL_SCAN_SETTINGS},       // its last address
      {{"10.0.0.0", 23}, {lan}, REMOTE_SCAN_SETTINGS},        // larger than the network
      {{"10.0.1.0", 30}, {lan}, REMOTE_SCAN_SETTINGS},        // next door
      {{"172.20.200.0", 24}, {lan, vpn}, LOCAL_SCAN_SETTINGS},  // inside the second network
      {{"10.0.0.0", 24}, {}, REMOTE_SCAN_SETTINGS},           // no network known
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.range.network + "/" + std::to_string(c.range.prefixLen));
    EXPECT_EQ(scanSettingsFor(c.range, c.networks), c.expected);
  }
}

}  // namespace
}  // namespace velmora::discovery
