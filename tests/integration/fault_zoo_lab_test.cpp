// Every fault of the simulator's fault zoo, classified by device access over real sockets inside
// the network lab (households/fault_zoo.json). A hostile device may cost its time limit and the
// client's byte limits, nothing more.
#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../unit/device/fake_device_http.hpp"
#include "core/device/device_control.hpp"
#include "core/discovery/discovery_service.hpp"
#include "core/http/http_limits.hpp"
#include "lab_support.hpp"

namespace velmora {
namespace {

namespace asio = boost::asio;
using device::DeviceError;
using device::DeviceErrorCode;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// A generous margin over the time limit for a loaded machine; what matters is that nothing waits
// for a device much beyond its limit.
constexpr auto MARGIN = 1500ms;
// Unparsed input, the reply head and the body: the most the client may ever hold or read.
constexpr std::size_t BYTE_BOUND = http::HEAD_LIMIT + http::BODY_LIMIT + http::READ_BUFFER_LIMIT;

struct StatusOutcome {
  std::optional<DeviceError> error;
  Clock::duration took{};
};

class FaultZoo : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(lab::control("POST", "/reset").status, 200u); }

  asio::io_context context;
  std::shared_ptr<lab::RecordingDeviceHttp> http = std::make_shared<lab::RecordingDeviceHttp>();
  device::DeviceControl control{http};
  discovery::DiscoveryService discovery{http, [] { return net::LocalNetworksResult{}; }};

  // Reads the statuses of all the devices at once, so the slow faults overlap and the whole
  // test costs about one time limit. Some of these devices do not even identify themselves, so
  // they are described here as the household file does.
  std::map<std::string, StatusOutcome> readAllStatuses(const std::vector<std::string>& ips) {
    std::map<std::string, StatusOutcome> outcomes;
    for (const auto& ip : ips) {
      device::DiscoveredDevice described{.ip = ip,
                                         .generation = generationOf(ip),
                                         .model = "?",
                                         .mac = ip,
                                         .name = {},
                                         .authEnabled = false,
                                         .firmware = {}};
      asio::co_spawn(context, readStatus(std::move(described), outcomes[ip]), asio::detached);
    }
    context.restart();
    context.run();
    return outcomes;
  }

  static double generationOf(const std::string& ip) {
    for (const char* first : {"10.77.0.102", "10.77.0.106", "10.77.0.109", "10.77.0.110",
                              "10.77.0.113", "10.77.0.116"}) {
      if (ip == first) return 1;
    }
    return ip == "10.77.0.117" ? 2.5 : 2;
  }

  asio::awaitable<void> readStatus(device::DiscoveredDevice found, StatusOutcome& outcome) {
    const auto start = Clock::now();
    const auto status = co_await control.getStatus(found);
    outcome.took = Clock::now() - start;
    if (status.has_error()) outcome.error = status.error();
  }
};

TEST_F(FaultZoo, StatusFailuresAreClassifiedWithinTheTimeLimit) {
  const DeviceError badJson{DeviceErrorCode::BadJson, {}};
  const DeviceError unreachable{DeviceErrorCode::Unreachable, {}};
  const std::map<std::string, std::optional<DeviceError>> expected{
      {"10.77.0.101", std::nullopt},  // delayed head, within the limit
      {"10.77.0.102", badJson},       // body still arriving at 5 s
      {"10.77.0.103", badJson},       // endless body
      {"10.77.0.104", unreachable},   // never answers
      {"10.77.0.105", unreachable},   // hangs up without a reply
      {"10.77.0.106", badJson},       // reset mid-body
      {"10.77.0.107", DeviceError{DeviceErrorCode::Locked, {}}},
      {"10.77.0.108", DeviceError::httpStatus(403)},
      {"10.77.0.109", DeviceError::httpStatus(404)},
      {"10.77.0.111", badJson},  // not JSON
      {"10.77.0.112", DeviceError{DeviceErrorCode::BadStatus, {}}},
      {"10.77.0.113", badJson},       // empty body
      {"10.77.0.114", badJson},       // 8 MiB body
      {"10.77.0.117", std::nullopt},  // generation 2.5
  };
  std::vector<std::string> ips;
  for (const auto& [ip, error] : expected) ips.push_back(ip);
  const auto outcomes = readAllStatuses(ips);
  for (const auto& [ip, error] : expected) {
    SCOPED_TRACE(ip);
    ASSERT_TRUE(outcomes.contains(ip));
    EXPECT_EQ(outcomes.at(ip).error, error);
    EXPECT_LE(outcomes.at(ip).took, device::DEVICE_TIME_LIMIT + MARGIN);
  }
  // The slow ones really ran into the limit rather than failing early.
  for (const char* ip : {"10.77.0.102", "10.77.0.103", "10.77.0.104"}) {
    SCOPED_TRACE(ip);
    EXPECT_GE(outcomes.at(ip).took, device::DEVICE_TIME_LIMIT - 100ms);
  }
}

TEST_F(FaultZoo, HostileBodiesNeverMakeTheClientHoldMoreThanItsLimits) {
  const auto outcomes = readAllStatuses({"10.77.0.103", "10.77.0.114", "10.77.0.115"});
  for (const char* ip : {"10.77.0.103", "10.77.0.114", "10.77.0.115"}) {
    SCOPED_TRACE(ip);
    EXPECT_EQ(outcomes.at(ip).error, (DeviceError{DeviceErrorCode::BadJson, {}}));
    std::size_t statusReplies = 0;
    for (const auto& cost : http->costs()) {
      if (cost.host != ip || cost.target == "/shelly") continue;
      ++statusReplies;
      EXPECT_LE(cost.bytesHeld, BYTE_BOUND);
      EXPECT_LE(cost.bytesRead, BYTE_BOUND);
    }
    EXPECT_EQ(statusReplies, 1u);
  }
}

TEST_F(FaultZoo, SwitchFailuresAreClassified) {
  struct Case {
    const char* ip;
    std::optional<DeviceError> expected;
  };
  const Case cases[] = {
      {"10.77.0.107", DeviceError{DeviceErrorCode::Locked, {}}},
      {"10.77.0.110", DeviceError::httpStatus(500)},
      {"10.77.0.117", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ip);
    const auto found = device::test::runToEnd(context, discovery.probe(lab::labAddress(c.ip), 2000ms));
    ASSERT_TRUE(found);
    const auto switched =
        device::test::runToEnd(context, control.setSwitch(*found, 0, device::SwitchAction::Toggle));
    if (c.expected) {
      ASSERT_TRUE(switched.has_error());
      EXPECT_EQ(switched.error(), *c.expected);
    } else {
      EXPECT_TRUE(switched.has_value());
    }
  }
}

TEST_F(FaultZoo, ProbeFindsNothingWhereTheIdentificationIsBroken) {
  for (const char* ip : {"10.77.0.115", "10.77.0.116"}) {
    SCOPED_TRACE(ip);
    const auto start = Clock::now();
    EXPECT_FALSE(device::test::runToEnd(context, discovery.probe(lab::labAddress(ip), 300ms)));
    EXPECT_LE(Clock::now() - start, 300ms + MARGIN);
  }
}

}  // namespace
}  // namespace velmora
