/*
 * Tests probing one address, scanning a range and listing the local networks, with a fake in place
 * of the device HTTP client. Where order matters, the fake holds its requests and the test
 * releases them by index, running the loop after each release, so replies arrive in a chosen order
 * without real waiting. Scan callbacks write into one shared event list, which lets a test check
 * the order of found and progress reports against each other. The final result of a scan is
 * checked separately, because it is sorted while the callbacks follow the replies.
 */
#include "core/discovery/discovery_service.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../device/fake_device_http.hpp"

namespace velmora::discovery {
namespace {

using device::test::FakeDeviceHttp;
using device::test::FakeRequest;
using device::test::FakeResponse;
namespace test = device::test;
using device::test::runReady;
using device::test::runToEnd;
using device::test::start;
using namespace std::chrono_literals;

// An identification body that probe() accepts. The MAC is inserted as given, with or without
// colons.
std::string shellyReply(const std::string& mac) {
  return R"({"id":"shellyplus1-x","mac":")" + mac + R"(","model":"SNSW-001X16EU","gen":2})";
}

// The service is initialised from http and calls a lambda that reads listing, so both are declared
// before it.
class DiscoveryServiceTest : public ::testing::Test {
 protected:
  boost::asio::io_context context;
  std::shared_ptr<FakeDeviceHttp> http = std::make_shared<FakeDeviceHttp>();
  net::LocalNetworksResult listing = std::vector<net::LocalNetwork>{};
  // The lambda reads listing when it is called, so a test can assign a new listing after the
  // service has been built.
  DiscoveryService service{http, [this] { return listing; }};
  std::vector<std::string> events;

  ScanOptions recordingOptions(ScanSettings settings = LOCAL_SCAN_SETTINGS) {
    ScanOptions options;
    options.settings = settings;
    options.onFound = [this](const device::DiscoveredDevice& found) {
      events.push_back("found " + found.ip);
    };
    options.onProgress = [this](const ScanProgress& progress) {
      events.push_back("progress " + std::to_string(progress.done) + "/" +
                       std::to_string(progress.total));
    };
    return options;
  }
};

TEST_F(DiscoveryServiceTest, ProbeFindsOnlyShellyIdentifications) {
  struct Case {
    const char* name;
    FakeResponse response;
    bool found;
  };
  // The 401 case carries a valid identification body, so it shows that the status alone rules a
  // reply out. The first case has colons in its MAC and must come back without them.
  const Case cases[] = {
      {"identification", test::reply(shellyReply("A8:03:2A:B1:20:20")), true},
      {"401", test::reply(401, shellyReply("A8032AB12020")), false},
      {"404", test::reply(404), false},
      {"not JSON", test::reply("<html>"), false},
      {"not a Shelly", test::reply(R"({"hello":"world"})"), false},
      {"body timed out", test::bodyFails(http::HttpErrorCode::TimedOut), false},
      {"no reply", test::noReply(http::HttpErrorCode::TimedOut), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Capturing the case by reference is fine here because runToEnd finishes the probe within the
    // same iteration.
    http->respond = [&c](const FakeRequest&) { return c.response; };
    const auto found = runToEnd(context, service.probe(*net::parseIpv4("10.0.0.7"), 700ms));
    EXPECT_EQ(found.has_value(), c.found);
    if (found) {
      EXPECT_EQ(found->ip, "10.0.0.7");
      EXPECT_EQ(found->mac, "A8032AB12020");
    }
    // Checked for failed probes as well: each asks the given address for /shelly under the
    // caller's own time limit.
    EXPECT_EQ(http->requests.back().host, "10.0.0.7");
    EXPECT_EQ(http->requests.back().target, "/shelly");
    EXPECT_EQ(http->requests.back().timeLimit, 700ms);
  }
}

TEST_F(DiscoveryServiceTest, ProbeFindsADeviceWhoseNameIsNotUtf8) {
  struct Case {
    const char* what;
    std::string reply;
    std::string name;
  };
  const Case cases[] = {
      {"Latin-1", "{\"mac\":\"A8032AB12020\",\"model\":\"SNSW-001X16EU\",\"gen\":2,"
                  "\"name\":\"K\xFC" "che\"}",
       "K\xEF\xBF\xBD" "che"},
      {"a lone surrogate escape",
       R"({"mac":"A8032AB12020","model":"SNSW-001X16EU","gen":2,"name":"Lamp \ud800"})",
       "Lamp \xEF\xBF\xBD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    http->respond = [&c](const FakeRequest&) { return test::reply(c.reply); };
    const auto found = runToEnd(context, service.probe(*net::parseIpv4("10.0.0.7"), 700ms));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->mac, "A8032AB12020");
    EXPECT_EQ(found->name, c.name);
  }
}

// Covers more than /31 and /32: a /21 would hold 2046 hosts, yet it is also turned away, as are a
// network that is no address and a prefix above 32.
TEST_F(DiscoveryServiceTest, RangesWithoutHostsSendNothing) {
  for (const auto& range : {net::Ipv4Range{"10.0.0.0", 31}, net::Ipv4Range{"10.0.0.0", 32},
                            net::Ipv4Range{"10.0.0.0", 21}, net::Ipv4Range{"nowhere", 24},
                            net::Ipv4Range{"10.0.0.0", 33}}) {
    SCOPED_TRACE(net::formatRange(range));
    const auto found = runToEnd(context, service.scanRange(range, recordingOptions()));
    EXPECT_TRUE(found.empty());
  }
  // Requests and events pile up over the whole loop, so one check at the end covers the five
  // ranges. Not even a progress report of 0/0 is made.
  EXPECT_TRUE(http->requests.empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(DiscoveryServiceTest, SlashThirtyStartsTwoWorkersAndReportsProgressInOrder) {
  // Held requests stay open until release(), so the test decides which address answers first.
  http->hold = true;
  auto outcome = start(context, service.scanRange({"192.168.1.0", 30}, recordingOptions()));
  runReady(context);
  // A /30 has four addresses; without the network and broadcast ones .1 and .2 remain, so only two
  // probes start although the settings allow 32.
  ASSERT_EQ(http->requests.size(), 2u);
  EXPECT_EQ(http->requests[0].host, "192.168.1.1");
  EXPECT_EQ(http->requests[1].host, "192.168.1.2");
  EXPECT_EQ(http->requests[0].timeLimit, 300ms);
  // The higher address answers first: progress still counts 1, then 2.
  http->release(1, test::reply(shellyReply("A8032AB10002")));
  runReady(context);
  http->release(0, test::reply(404));
  runReady(context);
  ASSERT_TRUE(outcome->finished);
  // A find is reported before the progress of the same reply. The 404 counts as progress but not
  // as a find.
  EXPECT_EQ(events,
            (std::vector<std::string>{"found 192.168.1.2", "progress 1/2", "progress 2/2"}));
  ASSERT_EQ(outcome->value->size(), 1u);
}

TEST_F(DiscoveryServiceTest, PoolKeepsConcurrencyInFlightAndHandsOutAddressesInOrder) {
  http->hold = true;
  auto outcome = start(context, service.scanRange({"10.1.0.0", 24}, ScanOptions{}));
  runReady(context);
  // The default settings allow 32 probes at once, so the other 222 of the 254 hosts have to wait.
  ASSERT_EQ(http->requests.size(), 32u);
  EXPECT_EQ(http->requests.back().host, "10.1.0.32");
  for (std::size_t released = 0; released < 254; ++released) {
    http->release(released, test::noReply(http::HttpErrorCode::TimedOut));
    runReady(context);
    // Each finished probe makes room for exactly one more: 33 requests after the first release,
    // 254 after release index 221, and no further ones after that.
    EXPECT_EQ(http->requests.size(), std::min<std::size_t>(33 + released, 254));
  }
  EXPECT_EQ(http->maxInFlight, 32u);
  EXPECT_EQ(http->requests.back().host, "10.1.0.254");
  for (std::size_t i = 0; i < http->requests.size(); ++i) {
    EXPECT_EQ(http->requests[i].host, "10.1.0." + std::to_string(i + 1));
  }
  ASSERT_TRUE(outcome->finished);
  EXPECT_TRUE(outcome->value->empty());
}

TEST_F(DiscoveryServiceTest, FoundListIsSortedByAddressWhileCallbacksFollowReplies) {
  http->hold = true;
  auto outcome = start(context, service.scanRange({"192.168.1.0", 27}, recordingOptions()));
  runReady(context);
  // A /27 has 30 hosts, fewer than the 32 allowed at once, so each of them is in flight and can be
  // released in an arbitrary order.
  ASSERT_EQ(http->requests.size(), 30u);
  // .20 answers before .3, and .10 before .4 (index = host - 1).
  for (std::size_t index : {19u, 2u, 9u, 3u}) {
    // Adding 10 keeps the suffix at two digits, so index 2 gives A8032AB10012, a MAC of full
    // length.
    http->release(index, test::reply(shellyReply("A8032AB100" + std::to_string(10 + index))));
    runReady(context);
  }
  for (std::size_t index = 0; index < 30; ++index) {
    if (index == 19 || index == 2 || index == 9 || index == 3) continue;
    http->release(index, test::reply(500));
    runReady(context);
  }
  ASSERT_TRUE(outcome->finished);
  std::vector<std::string> expected;
  std::size_t done = 0;
  // Four pairs of found and progress come first, then progress alone from 5/30 to 30/30 for the
  // hosts that answered 500.
  for (const char* ip : {"192.168.1.20", "192.168.1.3", "192.168.1.10", "192.168.1.4"}) {
    expected.push_back(std::string("found ") + ip);
    expected.push_back("progress " + std::to_string(++done) + "/30");
  }
  while (done < 30) expected.push_back("progress " + std::to_string(++done) + "/30");
  EXPECT_EQ(events, expected);
  std::vector<std::string> ips;
  for (const auto& found : *outcome->value) ips.push_back(found.ip);
  // The order is numeric: sorted as text, .10 and .20 would come before .3.
  EXPECT_EQ(ips, (std::vector<std::string>{"192.168.1.3", "192.168.1.4", "192.168.1.10",
                                           "192.168.1.20"}));
}

TEST_F(DiscoveryServiceTest, FailingCallbackStopsTheScanWithItsFailure) {
  auto options = recordingOptions(ScanSettings{50ms, 4});
  // Replaces the recording callback. It records before it throws, so the third report still
  // appears in events.
  options.onProgress = [this](const ScanProgress& progress) {
    events.push_back("progress " + std::to_string(progress.done));
    if (progress.done == 3) throw std::runtime_error("page went away");
  };
  http->respond = [](const FakeRequest&) { return test::reply(404); };
  EXPECT_THROW(runToEnd(context, service.scanRange({"10.2.0.0", 24}, options)), std::runtime_error);
  // No report follows the throw, although other probes may have been under way at that moment.
  EXPECT_EQ(events, (std::vector<std::string>{"progress 1", "progress 2", "progress 3"}));
  // Three counted replies plus at most four probes in flight give 7 requests, far from the 254
  // hosts of the range.
  EXPECT_LE(http->requests.size(), 3u + 4u);
}

// A list and a failure must both come back unchanged; one interface with two addresses stays two
// entries.
TEST_F(DiscoveryServiceTest, ListLocalNetworksPassesTheListingOn) {
  const std::vector<net::LocalNetwork> networks{{"eth0", "192.168.1.23", "255.255.255.0", 24},
                                                {"eth0", "10.0.0.5", "255.0.0.0", 8}};
  listing = networks;
  EXPECT_EQ(runToEnd(context, service.listLocalNetworks()),
            net::LocalNetworksResult{networks});
  listing = net::ListingFailure{"Permission denied (os error 13)"};
  EXPECT_EQ(runToEnd(context, service.listLocalNetworks()), listing);
}

}  // namespace
}  // namespace velmora::discovery
