#include "cli/scan_choice.hpp"

#include <gtest/gtest.h>

#include "core/i18n/translator.hpp"

namespace velmora::cli {
namespace {

const i18n::Translate T = i18n::translatorFor(i18n::Language::En);

TEST(ScanChoice, EachNetworkOffersItsRangeOrSaysWhyNot) {
  const std::vector<net::LocalNetwork> networks{
      {"wan", "8.8.8.8", "255.255.255.0", 24},        // public: the range rules refuse it
      {"vpn", "10.8.0.1", "255.255.0.0", 16},         // too large
      {"p2p", "192.168.9.1", "255.255.255.255", 32},  // no hosts
      {"eth0", "10.77.0.2", "255.255.255.0", 24},    {"wlan0", "192.168.1.23", "255.255.255.0", 24},
  };
  const auto reports = networkReports(networks, T);
  ASSERT_EQ(reports.size(), networks.size());
  EXPECT_EQ(reports[0].range, "8.8.8.0/24");
  EXPECT_EQ(reports[0].reason, T("range.notPrivate", {}));
  EXPECT_EQ(reports[1].range, "10.8.0.0/16");
  EXPECT_EQ(reports[1].reason, "too large");
  EXPECT_EQ(reports[2].reason, "no device addresses");
  EXPECT_EQ(reports[3].reason, std::nullopt);
  EXPECT_EQ(reports[3].network, networks[3]);
  // The first network that can be scanned is the default, as in the window.
  EXPECT_EQ(defaultScanRange(reports), (net::Ipv4Range{"10.77.0.0", 24}));
  EXPECT_EQ(defaultScanRange(std::span(reports).first(3)), std::nullopt);
}

}  // namespace
}  // namespace velmora::cli
