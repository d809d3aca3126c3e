// The device states that signing in leads through, against simulated devices whose own checks
// decide (in-process, no sockets).
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <memory>
#include <optional>
#include <string>

#include "core/auth/password_memory.hpp"
#include "core/device/device_state_store.hpp"
#include "devsim/device_api.hpp"
#include "fake_device_http.hpp"
#include "devsim/in_process_device_http.hpp"

namespace velmora::device {
namespace {

using test::runToEnd;

// authEnabled is true for both generations. The cases that expect locked without a request can
// learn that a password is needed only from what is handed in, since nothing is sent to ask.
DiscoveredDevice deviceAt(const std::string& ip, double generation, const std::string& mac) {
  return DiscoveredDevice{.ip = ip,
                          .generation = generation,
                          .model = generation == 1 ? "SHSW-1" : "SNSW-001P16EU",
                          .mac = mac,
                          .name = {},
                          .authEnabled = true,
                          .firmware = {}};
}

// GoogleTest builds a new fixture for each test, so passwords, nonces and switch positions do not
// carry over. Members are initialized in the order they are declared: the two devices and control
// need http, and store needs control and passwords, so these must stay in this order.
class SignInTransitionsTest : public ::testing::Test {
 protected:
  boost::asio::io_context context;
  std::shared_ptr<devsim::InProcessDeviceHttp> http =
      std::make_shared<devsim::InProcessDeviceHttp>();
  // The password holds a colon and a non-ASCII letter. Basic joins user name and password with a
  // colon, so the receiver has to split at the first colon and leave the second alone.
  devsim::SimulatedDevice& firstDevice =
      http->add(R"({"ip": "10.0.0.1", "gen": 1, "model": "SHSW-1", "mac": "A4CF12000001",
                    "user": "owner", "password": "pa:ss wört", "switches": [false]})");
  devsim::SimulatedDevice& laterDevice =
      http->add(R"({"ip": "10.0.0.2", "gen": 2, "model": "SNSW-001P16EU", "mac": "A8032A000002",
                    "password": "s3cret", "switches": [true]})");
  DeviceControl control{http};
  auth::PasswordMemory passwords;
  DeviceStateStore store{control, passwords};

  // ip and mac repeat the values in the JSON above. Requests name their device by its ip, while
  // passwords and states are looked up by mac.
  const DiscoveredDevice first = deviceAt("10.0.0.1", 1, "A4CF12000001");
  const DiscoveredDevice later = deviceAt("10.0.0.2", 2, "A8032A000002");
};

TEST_F(SignInTransitionsTest, PasswordDecidesBetweenLockedKnownAndWrong) {
  struct Case {
    const char* name;
    bool firstGeneration;
    std::optional<auth::Credentials> credentials;
    DeviceState expected;
    std::size_t requests;
  };
  // A missing and a refused password both leave the device locked and without a status; the error
  // name is what tells them apart.
  const DeviceState locked{std::nullopt, false, DeviceStateError{"locked", {}}, true};
  const DeviceState wrong{std::nullopt, false, DeviceStateError{"wrongPassword", {}}, true};
  const DeviceState firstKnown{DeviceStatus{{Channel{0, false}}, {}}, false, std::nullopt, false};
  const DeviceState laterKnown{DeviceStatus{{Channel{0, true}}, {}}, false, std::nullopt, false};
  // Basic sends the password with the first request, so one request settles the matter. Digest
  // first needs the nonce from the device's challenge, which makes two. A wrong password costs the
  // same number, so a refusal is not followed by another try.
  const Case cases[] = {
      {"first, no password: locked without a request", true, std::nullopt, locked, 0},
      {"first, right password: known", true, auth::Credentials{"owner", "pa:ss wört"}, firstKnown,
       1},
      {"first, wrong user name", true, auth::Credentials{"admin", "pa:ss wört"}, wrong, 1},
      {"first, wrong password", true, auth::Credentials{"owner", "pass"}, wrong, 1},
      {"later, no password: locked without a request", false, std::nullopt, locked, 0},
      {"later, right password: challenge, then known", false,
       auth::Credentials{"admin", "s3cret"}, laterKnown, 2},
      {"later, wrong password", false, auth::Credentials{"admin", "secret"}, wrong, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& device = c.firstGeneration ? first : later;
    if (c.credentials) {
      passwords.keep(device.mac, *c.credentials);
    } else {
      // passwords is shared by the whole loop, so dropping the entry keeps a case independent of
      // its place in the table.
      passwords.drop(device.mac);
    }
    http->sent.clear();
    // A new control and store for each case, so that no state remembered from an earlier one can
    // change the result or the request count.
    DeviceControl fresh{http};
    DeviceStateStore freshStore{fresh, passwords};
    runToEnd(context, freshStore.loadStatus(device));
    EXPECT_EQ(freshStore.stateFor(device.mac), c.expected);
    EXPECT_EQ(http->sent.size(), c.requests);
  }
}

TEST_F(SignInTransitionsTest, AnAcceptedDigestPasswordIsKeptAsItsKeyAndServesOnItsOwn) {
  passwords.keep(later.mac, auth::Credentials{"admin", "s3cret"});
  runToEnd(context, store.loadStatus(later));
  ASSERT_EQ(store.stateFor(later.mac).error, std::nullopt);
  const auto kept = passwords.find(later.mac);
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->password.empty());
  EXPECT_EQ(kept->acceptedWith, auth::AuthScheme::Digest);
  ASSERT_TRUE(kept->digestKey);
  // A Digest key is a hash over user name, realm and password, so it is good for just the realm it
  // was made with. Here that realm is the id of the device.
  EXPECT_EQ(kept->digestKey->realm, devsim::deviceId(laterDevice.spec()));

  // The key alone signs in, also on a new nonce, as the device itself checks.
  laterDevice.expireNonces();
  // The simulated switch starts on, so reading it back as off shows that the command was accepted
  // with the key alone.
  runToEnd(context, store.switchChannel(later, 0, SwitchAction::Off));
  EXPECT_EQ(store.stateFor(later.mac).status, (DeviceStatus{{Channel{0, false}}, {}}));

  // A first-generation device keeps the password itself, marked as taken with Basic.
  passwords.keep(first.mac, auth::Credentials{"owner", "pa:ss wört"});
  runToEnd(context, store.loadStatus(first));
  const auto basic = passwords.find(first.mac);
  ASSERT_TRUE(basic);
  // Basic has to send the password itself each time, so it cannot be replaced by a key as with
  // Digest.
  EXPECT_EQ(basic->password, auth::Secret("pa:ss wört"));
  EXPECT_EQ(basic->acceptedWith, auth::AuthScheme::Basic);
  EXPECT_FALSE(basic->digestKey);
}

TEST_F(SignInTransitionsTest, AnExpiredNonceCostsExactlyOneRetry) {
  passwords.keep(later.mac, auth::Credentials{"admin", "s3cret"});
  runToEnd(context, store.loadStatus(later));
  // The first request brings back the challenge, the second answers it.
  ASSERT_EQ(http->sent.size(), 2u);

  // The next read answers the remembered nonce at once.
  runToEnd(context, store.switchChannel(later, 0, SwitchAction::Off));
  // sent was not cleared, so 4 is the 2 of the first read plus 2 for the switch; another challenge
  // would raise the count.
  EXPECT_EQ(http->sent.size(), 4u);
  EXPECT_EQ(store.stateFor(later.mac).status, (DeviceStatus{{Channel{0, false}}, {}}));

  // The device lets its nonces expire between two requests: one stale answer, one retry.
  http->sent.clear();
  laterDevice.expireNonces();
  runToEnd(context, store.loadStatus(later));
  ASSERT_EQ(http->sent.size(), 2u);
  // An empty authorization here would mean that the remembered nonce was not tried. The second
  // request must be signed as well, this time for the new nonce.
  EXPECT_NE(http->sent[0].authorization, "");
  EXPECT_NE(http->sent[1].authorization, "");
  EXPECT_EQ(store.stateFor(later.mac).error, std::nullopt);

  // A password changed on the device is wrong from then on; that read never loops either.
  laterDevice.setPassword("n3w", std::nullopt);
  http->sent.clear();
  runToEnd(context, store.loadStatus(later));
  EXPECT_EQ(store.stateFor(later.mac).error, (DeviceStateError{"wrongPassword", {}}));
  // An upper bound and not an exact count: what matters is that the tries come to an end.
  EXPECT_LE(http->sent.size(), 3u);
  EXPECT_TRUE(store.stateFor(later.mac).locked);
  // Switching a device that refused its password sends nothing.
  http->sent.clear();
  runToEnd(context, store.switchChannel(later, 0, SwitchAction::On));
  EXPECT_TRUE(http->sent.empty());
}

}  // namespace
}  // namespace velmora::device
