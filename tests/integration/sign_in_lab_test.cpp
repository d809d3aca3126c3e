// Signing in to the protected household's devices over real sockets, inside the network lab
// (households/protected.json): both generations, right and wrong passwords, and nonces that
// expire between two requests.
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>

#include "../unit/device/fake_device_http.hpp"
#include "core/auth/password_memory.hpp"
#include "core/device/device_control.hpp"
#include "core/device/device_state_store.hpp"
#include "core/discovery/discovery_service.hpp"
#include "lab_support.hpp"

namespace velmora {
namespace {

using device::DeviceState;
using device::DeviceStateError;
using device::DeviceStatus;
using device::test::runToEnd;
using namespace std::chrono_literals;

// Each test starts from a reset simulator, so switches, passwords and nonces of an earlier one do
// not carry over. Discovery and control share one recording transport. The store is built from the
// control and the password memory, so both must be declared before it.
class ProtectedHousehold : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(lab::control("POST", "/reset").status, 200u); }

  device::DiscoveredDevice identify(const std::string& ip) {
    auto found = runToEnd(context, discovery.probe(lab::labAddress(ip), 1000ms));
    // Throws because a function that returns a value cannot use ASSERT; the framework turns the
    // exception into a failure of the test.
    if (!found) throw std::runtime_error("no device at " + ip);
    return *found;
  }

  // How many requests the device has seen since its last reset.
  std::size_t requestsOf(const std::string& mac) {
    // Blocks, which is fine because runToEnd has returned by then. The tests compare two readings,
    // so the requests for identification and first sign-in cancel out.
    const auto reply = lab::control("GET", "/devices/" + mac);
    return nlohmann::json::parse(reply.body)["requests"].get<std::size_t>();
  }

  boost::asio::io_context context;
  std::shared_ptr<lab::RecordingDeviceHttp> http = std::make_shared<lab::RecordingDeviceHttp>();
  device::DeviceControl control{http};
  auth::PasswordMemory passwords;
  device::DeviceStateStore store{control, passwords};
  discovery::DiscoveryService discovery{http, [] { return net::LocalNetworksResult{}; }};
};

TEST_F(ProtectedHousehold, BothGenerationsSignInWithTheRightPasswordOnly) {
  struct Case {
    const char* ip;
    auth::Credentials right;
    auth::Credentials wrong;
    DeviceStatus status;
  };
  // Each wrong entry misses in its own way: another last digit, the default user name with the
  // right password, a capital letter, an empty password, and a password cut off at its colon. The
  // last would pass if a colon in the password were taken for a separator.
  const Case cases[] = {
      {"10.77.0.30", {"admin", "kettle-30"}, {"admin", "kettle-31"}, {{{0, false}}, {}}},
      {"10.77.0.31", {"owner", "pa:ss wört"}, {"admin", "pa:ss wört"}, {{{0, true}}, {}}},
      {"10.77.0.32", {"admin", "s3cret-32"}, {"admin", "S3cret-32"}, {{{0, true}}, {}}},
      {"10.77.0.33", {"admin", "g3-pumps"}, {"admin", ""}, {{{0, false}, {1, true}}, {}}},
      {"10.77.0.34", {"admin", "fish:tank"}, {"admin", "fish"}, {{{0, false}}, {}}},
  };
  // Neither state has a status; only the error tells a device for which no password is kept from
  // one that refused the kept password.
  const DeviceState locked{std::nullopt, false, DeviceStateError{"locked", {}}, true};
  const DeviceState wrong{std::nullopt, false, DeviceStateError{"wrongPassword", {}}, true};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ip);
    const auto device = identify(c.ip);
    ASSERT_TRUE(device.authEnabled);
    // The order matters: no password, then a wrong one, then the right one. Each load starts from
    // the state the previous one left, so the last comparison also shows that the error is
    // cleared.
    passwords.drop(device.mac);
    runToEnd(context, store.loadStatus(device));
    EXPECT_EQ(store.stateFor(device.mac), locked);

    passwords.keep(device.mac, c.wrong);
    runToEnd(context, store.loadStatus(device));
    EXPECT_EQ(store.stateFor(device.mac), wrong);

    passwords.keep(device.mac, c.right);
    runToEnd(context, store.loadStatus(device));
    EXPECT_EQ(lab::withoutPower(store.stateFor(device.mac)),
              (DeviceState{c.status, false, std::nullopt, false}));
  }
}

TEST_F(ProtectedHousehold, SignedInDevicesAreSwitchedAndLaterRequestsNeedNoChallenge) {
  const auto freezer = identify("10.77.0.32");
  passwords.keep(freezer.mac, {"admin", "s3cret-32"});
  // The first load fetches the challenge and signs in. The count is taken after it, so only
  // requests made with a remembered nonce are measured.
  runToEnd(context, store.loadStatus(freezer));
  const auto before = requestsOf(freezer.mac);
  // The freezer's channel starts on, so reading it as off afterwards needs both a working switch
  // request and a fresh status.
  runToEnd(context, store.switchChannel(freezer, 0, device::SwitchAction::Off));
  EXPECT_EQ(lab::withoutPower(store.stateFor(freezer.mac)).status, (DeviceStatus{{{0, false}}, {}}));
  // The switch and the status read after it answer the remembered nonce: two requests.
  EXPECT_EQ(requestsOf(freezer.mac) - before, 2u);

  // The same path for a device whose sign-in has no nonce to remember; here the outcome counts,
  // not the number of requests.
  const auto kettle = identify("10.77.0.30");
  passwords.keep(kettle.mac, {"admin", "kettle-30"});
  runToEnd(context, store.loadStatus(kettle));
  runToEnd(context, store.switchChannel(kettle, 0, device::SwitchAction::Toggle));
  EXPECT_EQ(store.stateFor(kettle.mac).status, (DeviceStatus{{{0, true}}, {}}));
  // Asks the simulator itself, so the toggle from off to on is confirmed at the device and not
  // only in the program's state.
  const auto described = nlohmann::json::parse(lab::control("GET", "/devices/" + kettle.mac).body);
  EXPECT_EQ(described["switches"], nlohmann::json::array({true}));
}

TEST_F(ProtectedHousehold, ANonceThatExpiresBetweenTwoRequestsCostsOneRetry) {
  struct Case {
    const char* ip;
    const char* password;
    bool expireByLifetime;  // else through the control endpoint
  };
  // The first device is waited out because its nonces are short-lived; the second has its nonces
  // expired on demand, which needs no waiting.
  const Case cases[] = {
      {"10.77.0.33", "g3-pumps", true},
      {"10.77.0.32", "s3cret-32", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ip);
    const auto device = identify(c.ip);
    passwords.keep(device.mac, {"admin", c.password});
    runToEnd(context, store.loadStatus(device));
    // A failed first load would leave no accepted nonce to expire, and the count below would
    // measure something else.
    ASSERT_EQ(store.stateFor(device.mac).error, std::nullopt);

    if (c.expireByLifetime) {
      std::this_thread::sleep_for(1600ms);  // the device's nonces live 1500 ms
    } else {
      ASSERT_EQ(lab::control("POST", "/devices/" + device.mac + "/nonces/expire").status, 200u);
    }
    // Read after the expiry, just before the load. The old nonce then costs one refusal marked
    // stale and the new one is accepted, which makes two. The refusal must not surface as a wrong
    // password, so the error stays empty.
    const auto before = requestsOf(device.mac);
    runToEnd(context, store.loadStatus(device));
    EXPECT_EQ(store.stateFor(device.mac).error, std::nullopt);
    EXPECT_EQ(requestsOf(device.mac) - before, 2u) << "the stale answer and one retry";
  }
}

TEST_F(ProtectedHousehold, APasswordChangedOnTheDeviceIsWrongFromThenOn) {
  const auto freezer = identify("10.77.0.32");
  passwords.keep(freezer.mac, {"admin", "s3cret-32"});
  runToEnd(context, store.loadStatus(freezer));
  // Changed behind the program's back: it still holds the old password and a nonce that worked a
  // moment ago.
  ASSERT_EQ(lab::control("PUT", "/devices/" + freezer.mac + "/password", R"({"password":"new"})")
                .status,
            200u);
  const auto before = requestsOf(freezer.mac);
  runToEnd(context, store.loadStatus(freezer));
  EXPECT_EQ(store.stateFor(freezer.mac).error, (DeviceStateError{"wrongPassword", {}}));
  // An upper bound rather than an exact number: it leaves room for a try with a new challenge, but
  // not for answering refusal after refusal with the same password.
  EXPECT_LE(requestsOf(freezer.mac) - before, 3u) << "never a loop";
}

}  // namespace
}  // namespace velmora
