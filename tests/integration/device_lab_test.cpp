// Device access and discovery against the simulator over real sockets, inside the network lab.
// Run through scripts/lab: the MixedHousehold tests with households/mixed.json, the FaultZoo
// tests with households/fault_zoo.json.
#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../unit/device/fake_device_http.hpp"
#include "core/device/device_control.hpp"
#include "core/device/device_state_store.hpp"
#include "core/discovery/discovery_service.hpp"
#include "core/http/http_limits.hpp"
#include "lab_support.hpp"

namespace velmora {
namespace {

using device::DeviceErrorCode;
using device::DeviceState;
using device::DeviceStateError;
using device::DeviceStatus;
using device::test::runToEnd;
using namespace std::chrono_literals;

// Runs discovery, control and the state store over one recording transport, against a simulator
// that is reset before each test. A test first identifies its device, because the store's states
// are looked up by the MAC that the probe returns, and then compares what the store holds before
// and after an action. The store is built without a password memory here. The test turns the
// io_context itself, so every task has ended before its result is checked.
class LabTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(lab::control("POST", "/reset").status, 200u); }

  boost::asio::io_context context;
  std::shared_ptr<lab::RecordingDeviceHttp> http = std::make_shared<lab::RecordingDeviceHttp>();
  device::DeviceControl control{http};
  device::DeviceStateStore store{control};
  discovery::DiscoveryService discovery{http, [] { return net::LocalNetworksResult{}; }};

  device::DiscoveredDevice identify(const std::string& ip) {
    auto found = runToEnd(context, discovery.probe(lab::labAddress(ip), 1000ms));
    // Thrown because the function returns a device, where a fatal gtest assertion cannot be used.
    if (!found) throw std::runtime_error("no device at " + ip);
    return *found;
  }
};

using MixedHousehold = LabTest;

TEST_F(MixedHousehold, ScanOfTheWholeNetworkFindsExactlyTheDevices) {
  std::size_t lastDone = 0;
  bool inOrder = true;
  discovery::ScanOptions options;
  // What the scan finds is the point here, not the local time limit (the unit tests hold the
  // settings). On a busy machine the simulator and this process may take longer than 300 ms to
  // exchange a reply, so the probes get a limit they meet there too, and more of them run at once
  // to keep the scan short.
  options.settings = {std::chrono::milliseconds{1000}, 64};
  // A /24 has 256 addresses; without the network and broadcast addresses 254 are left to probe.
  // Once a call breaks the order, inOrder stays false, whatever comes after it.
  options.onProgress = [&](const discovery::ScanProgress& progress) {
    inOrder = inOrder && progress.done == lastDone + 1 && progress.total == 254;
    lastDone = progress.done;
  };
  const auto found = runToEnd(context, discovery.scanRange({"10.77.0.0", 24}, options));
  std::vector<std::string> ips;
  for (const auto& device : found) ips.push_back(device.ip);
  // The order is compared too: the scan has to return its finds by ascending address, whichever
  // replied first.
  EXPECT_EQ(ips, (std::vector<std::string>{"10.77.0.10", "10.77.0.11", "10.77.0.12", "10.77.0.13",
                                           "10.77.0.14", "10.77.0.15", "10.77.0.16", "10.77.0.20",
                                           "10.77.0.21", "10.77.0.22", "10.77.0.23", "10.77.0.24",
                                           "10.77.0.25", "10.77.0.26"}));
  EXPECT_TRUE(inOrder);
  // Together with inOrder this proves exactly 254 calls, as the count starts at 0 and each call
  // may add only one.
  EXPECT_EQ(lastDone, 254u);
  ASSERT_EQ(found.size(), 14u);
  EXPECT_EQ(found[0].generation, 1);
  EXPECT_EQ(found[0].mac, "A4CF12F3D101");
  EXPECT_EQ(found[7].generation, 2);
  EXPECT_EQ(found[7].name, "Garage light");
  EXPECT_TRUE(found[11].authEnabled);
}

TEST_F(MixedHousehold, BothGenerationsAreReadAndSwitched) {
  struct Case {
    const char* ip;
    int channel;
    device::SwitchAction action;
    DeviceStatus before;
    DeviceStatus after;
  };
  const Case cases[] = {
      {"10.77.0.10", 0, device::SwitchAction::On, {{{0, false}}, {}}, {{{0, true}}, {}}},
      {"10.77.0.12",
       1,
       device::SwitchAction::Toggle,
       {{{0, false}, {1, true}}, {}},
       {{{0, false}, {1, false}}, {}}},
      {"10.77.0.20", 0, device::SwitchAction::Toggle, {{{0, false}}, {}}, {{{0, true}}, {}}},
      {"10.77.0.26",
       1,
       device::SwitchAction::On,
       {{{0, false}, {1, false}}, {"temperature"}},
       {{{0, false}, {1, true}}, {"temperature"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ip);
    const auto device = identify(c.ip);
    runToEnd(context, store.loadStatus(device));
    // The expected states name no power, so the readings are taken out before the comparison.
    EXPECT_EQ(lab::withoutPower(store.stateFor(device.mac)), (DeviceState{c.before, false, std::nullopt, false}));
    runToEnd(context, store.switchChannel(device, c.channel, c.action));
    EXPECT_EQ(lab::withoutPower(store.stateFor(device.mac)), (DeviceState{c.after, false, std::nullopt, false}));
  }
}

TEST_F(MixedHousehold, ProtectedDeviceIsNeverAskedAndA401Locks) {
  const auto rack = identify("10.77.0.24");
  ASSERT_TRUE(rack.authEnabled);
  runToEnd(context, store.loadStatus(rack));
  EXPECT_TRUE(store.stateFor(rack.mac).locked);
  // The simulator's own list of requests. The single entry comes from identify, so loading the
  // status sent nothing.
  const auto requests = lab::control("GET", "/devices/" + rack.mac + "/requests");
  EXPECT_EQ(requests.body, R"(["/shelly"])");

  // A copy that claims to need no password, given straight to control, so that the request really
  // goes out and the device's 401 is what gives Locked.
  auto pretending = rack;
  pretending.authEnabled = false;
  const auto status = runToEnd(context, control.getStatus(pretending));
  ASSERT_TRUE(status.has_error());
  EXPECT_EQ(status.error().code, DeviceErrorCode::Locked);
}

TEST_F(MixedHousehold, FaultClearedThroughTheControlEndpointThenRetrySucceeds) {
  const auto plug = identify("10.77.0.21");
  // Set after identify and limited to the status path, so the probe above is not touched by it.
  ASSERT_EQ(lab::control("POST", "/devices/" + plug.mac + "/fault",
                         R"({"kind":"status","status":500,"path":"/rpc/Shelly.GetStatus"})")
                .status,
            200u);
  runToEnd(context, store.loadStatus(plug));
  // The HTTP status travels as text in the error's parameters.
  EXPECT_EQ(store.stateFor(plug.mac).error, (DeviceStateError{"http", {{"status", "500"}}}));
  ASSERT_EQ(lab::control("DELETE", "/devices/" + plug.mac + "/faults").status, 200u);
  runToEnd(context, store.loadStatus(plug));
  // The whole state is compared, so the error of the failed read has to be gone as well.
  EXPECT_EQ(lab::withoutPower(store.stateFor(plug.mac)),
            (DeviceState{DeviceStatus{{{0, true}}, {}}, false, std::nullopt, false}));
}

}  // namespace
}  // namespace velmora
