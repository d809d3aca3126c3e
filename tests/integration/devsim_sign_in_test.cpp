// The simulated devices' sign-in, answered with the program's own header builders: two
// independent sides of the same protocol, without sockets.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <variant>

#include "core/auth/basic_authorization.hpp"
#include "core/auth/digest_authorization.hpp"
#include "core/auth/digest_challenge.hpp"
#include "devsim/control_api.hpp"
#include "devsim/household.hpp"
#include "devsim/sign_in_guard.hpp"
#include "devsim/simulated_device.hpp"

namespace velmora::devsim {
namespace {

using nlohmann::json;

// Wraps the one device in a household so that it goes through the same parser as a whole household
// does. The JSON is parsed without exceptions, so a typo becomes a discarded value and ends as a
// parse error. A function that returns a value cannot use ASSERT, so a failure is recorded and a
// default spec lets the test run on.
DeviceSpec specFrom(const char* text) {
  auto household =
      parseHousehold(json{{"devices", json::array({json::parse(text, nullptr, false)})}});
  EXPECT_TRUE(household) << household.error;
  return household ? household.value->devices.front() : DeviceSpec{};
}

// Takes the first header with exactly this spelling; a reply without one gives an empty string,
// which no expected challenge equals.
std::string challengeOf(const Reply& reply) {
  for (const auto& [name, value] : reply.headers) {
    if (name == "WWW-Authenticate") return value;
  }
  return {};
}

// The Digest answer to the device's last challenge, as the program builds it.
std::string digestFor(const Reply& refused, const std::string& password, const std::string& uri,
                      std::uint32_t count = 1) {
  const auto choice = auth::chooseDigestChallenge({challengeOf(refused)});
  EXPECT_TRUE(std::holds_alternative<auth::DigestChallenge>(choice)) << challengeOf(refused);
  // Without this return std::get would throw on a reply that carries no Digest challenge; the
  // failure is already recorded above, and the request then goes out with an empty authorization.
  if (!std::holds_alternative<auth::DigestChallenge>(choice)) return {};
  // The method and the client nonce are fixed, so for one challenge the answer varies only with
  // password, uri and count. The uri enters the hash and must be the very target that is then
  // requested, query included.
  return auth::digestAuthorization(std::get<auth::DigestChallenge>(choice),
                                   {.user = "admin",
                                    .password = password,
                                    .method = "GET",
                                    .uri = uri,
                                    .nonceCount = count,
                                    .cnonce = "0a4f113b"});
}

// A reply without a usable Digest challenge counts as not stale. Expecting true therefore also
// proves that a new challenge came along, while expecting false proves nothing of the kind.
bool isStale(const Reply& reply) {
  const auto choice = auth::chooseDigestChallenge({challengeOf(reply)});
  return std::holds_alternative<auth::DigestChallenge>(choice) &&
         std::get<auth::DigestChallenge>(choice).stale;
}

TEST(DevsimSignIn, FirstGenerationWantsBasicWithItsUserName) {
  // The password holds a colon and a non-ASCII letter on purpose. Basic joins user and password
  // with a colon, so only a split at the first one gives back "owner" and "pa:ss wört".
  SimulatedDevice device(specFrom(R"({"ip": "10.77.0.31", "gen": 1, "model": "SHPLG-S",
      "mac": "E8DB84A13131", "user": "owner", "password": "pa:ss wört", "switches": [true]})"));
  // The identification is answered without any authorization, since a client has to learn from it
  // that a password is needed.
  EXPECT_EQ(json::parse(device.answer("/shelly").body)["auth"], true);
  struct Case {
    const char* name;
    // The header builder may return nothing; value_or then sends an empty header, so such a row
    // fails on its status instead of throwing.
    std::optional<std::string> authorization;
    unsigned status;
  };
  const Case cases[] = {
      {"right user and password", auth::basicAuthorization("owner", "pa:ss wört"), 200},
      {"default user name", auth::basicAuthorization("admin", "pa:ss wört"), 401},
      {"wrong password", auth::basicAuthorization("owner", "pa:ss wort"), 401},
      {"nothing", std::string(), 401},
      {"Digest instead", std::string(R"(Digest username="owner")"), 401},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Reply reply = device.answer("/relay/0?turn=off", c.authorization.value_or(""));
    EXPECT_EQ(reply.status, c.status);
    if (c.status == 401) {
      // The realm is the model followed by the last six digits of the MAC: E8DB84A13131 gives
      // A13131.
      EXPECT_EQ(challengeOf(reply), R"(Basic realm="SHPLG-S #A13131")");
    }
  }
  // The switch starts on and the accepted row asks for off, so false shows that the request was
  // carried out and not merely answered with 200.
  EXPECT_EQ(device.switches(), std::vector<bool>{false});
}

TEST(DevsimSignIn, LaterGenerationsWantDigestAndCallExpiredNoncesStale) {
  SimulatedDevice device(specFrom(R"({"ip": "10.77.0.32", "gen": 2, "model": "SNSW-001P16EU",
      "mac": "A8032AB13232", "password": "s3cret", "switches": [true]})"));
  const std::string target = "/rpc/Switch.Set?id=0&on=false";
  // Sent without authorization just to obtain a nonce. Everything up to the expiry answers this
  // one challenge, hence the ASSERT.
  const Reply first = device.answer(target);
  ASSERT_EQ(first.status, 401u);
  EXPECT_NE(challengeOf(first).find(R"(realm="shellyplus1pm-a8032ab13232")"), std::string::npos);
  EXPECT_FALSE(isStale(first));

  // Both answers use count 1, and so does the right one after them. A refused answer must
  // therefore not use up the count, or the right password would be turned away as a repeat. The
  // second has the right password but was computed for another target, which shows that the device
  // checks the uri too.
  EXPECT_EQ(device.answer(target, digestFor(first, "wrong", target)).status, 401u);
  EXPECT_EQ(device.answer(target, digestFor(first, "s3cret", "/rpc/Shelly.GetStatus")).status,
            401u);
  EXPECT_EQ(device.answer(target, digestFor(first, "s3cret", target)).status, 200u);
  EXPECT_EQ(device.switches(), std::vector<bool>{false});

  // The same nonce again needs a higher count; a repeated count is refused as stale.
  const Reply replayed = device.answer(target, digestFor(first, "s3cret", target));
  EXPECT_EQ(replayed.status, 401u);
  EXPECT_TRUE(isStale(replayed));
  // The refused repeat does not spoil the nonce: count 2 is above the last accepted count, 1, and
  // passes.
  EXPECT_EQ(device.answer(target, digestFor(first, "s3cret", target, 2)).status, 200u);

  device.expireNonces();
  // Password and count 3 would both be good, so the refusal can only come from the expired nonce.
  const Reply expired = device.answer(target, digestFor(first, "s3cret", target, 3));
  EXPECT_EQ(expired.status, 401u);
  EXPECT_TRUE(isStale(expired));
  // The refusal brought a new nonce, whose count starts again at 1; a client can go on from a
  // stale answer without asking for a challenge first.
  EXPECT_EQ(device.answer(target, digestFor(expired, "s3cret", target)).status, 200u);
}

// The guard is told the time, so the lifetime is checked without the test's own timing.
TEST(DevsimSignIn, NoncesExpireWithTheirLifetime) {
  // Talks to the guard directly because its check takes the time as an argument. It returns a
  // reply when the request is refused and nothing when it may pass.
  SignInGuard guard(specFrom(R"({"ip": "10.77.0.33", "gen": 3, "model": "S3SW-002P16EU",
      "mac": "34CDB07D3333", "password": "g3", "nonceLifetimeMs": 20, "switches": [false]})"));
  const std::string target = "/rpc/Shelly.GetStatus";
  using namespace std::chrono_literals;
  // An arbitrary origin is enough: the nonce is issued at this instant and the later times are
  // offsets from it.
  const SignInGuard::Clock::time_point start{};
  const auto first = guard.check(target, "", start);
  ASSERT_TRUE(first);
  // The end of the lifetime still counts: with 20 ms the nonce is good at exactly 20 ms and stale
  // at 21 ms. The second answer uses count 2, so that it is not refused as a repeat of the first.
  EXPECT_FALSE(guard.check(target, digestFor(*first, "g3", target), start + 20ms));
  const auto later = guard.check(target, digestFor(*first, "g3", target, 2), start + 21ms);
  ASSERT_TRUE(later);
  EXPECT_EQ(later->status, 401u);
  EXPECT_TRUE(isStale(*later));
}

TEST(DevsimSignIn, TheControlEndpointChangesOrLiftsThePassword) {
  Devices devices;
  devices.push_back(std::make_unique<SimulatedDevice>(specFrom(R"({"ip": "10.77.0.30",
      "gen": 1, "model": "SHSW-1", "mac": "A4CF12F33030", "password": "old", "switches": [false]})")));
  // The list owns the device and this reference points at the same object, so what the control
  // endpoint changes shows in the answers below.
  auto& device = *devices.front();
  const auto put = [&devices](const char* body) {
    return handleControl(devices, "PUT", "/devices/A4CF12F33030/password", body).status;
  };
  EXPECT_EQ(put(R"({"password": "new", "user": "owner"})"), 200u);
  // The spec names no user, so the device began with "admin". Dereferencing the builder's result
  // needs a user name that Basic can carry, as both names here are.
  EXPECT_EQ(device.answer("/status", *auth::basicAuthorization("admin", "old")).status, 401u);
  EXPECT_EQ(device.answer("/status", *auth::basicAuthorization("owner", "new")).status, 200u);
  // Null lifts the password altogether: the status is then given without authorization and the
  // identification no longer claims to need one.
  EXPECT_EQ(put(R"({"password": null})"), 200u);
  EXPECT_EQ(device.answer("/status").status, 200u);
  EXPECT_EQ(json::parse(device.answer("/shelly").body)["auth"], false);
  // An empty password is refused rather than taken as a way to lift it. A user name with a colon
  // is refused because Basic could not tell where the name ends.
  EXPECT_EQ(put(R"({"password": ""})"), 400u);
  EXPECT_EQ(put(R"({"password": "x", "user": "a:b"})"), 400u);

  // A reset brings the described password back.
  EXPECT_EQ(handleControl(devices, "POST", "/reset", "").status, 200u);
  EXPECT_EQ(device.answer("/status", *auth::basicAuthorization("admin", "old")).status, 200u);
}

}  // namespace
}  // namespace velmora::devsim
