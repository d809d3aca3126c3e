/*
 * Drives DeviceControl against a scripted fake device and checks which authorization each request
 * carried. A test queues replies with script(), runs getStatus or setSwitch to its end, and
 * compares answers(), one entry per request sent, with the expected list. The length of that list
 * therefore counts the requests, which is how the tests show that a refused sign-in stops instead
 * of looping. Later tests keep one DeviceControl across calls, because it remembers the last nonce
 * and its use count.
 */
#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/auth/digest_authorization.hpp"
#include "core/device/device_control.hpp"
#include "fake_device_http.hpp"

namespace velmora::device {
namespace {

using test::FakeDeviceHttp;
using test::FakeResponse;
using test::runToEnd;

// The success body for both getStatus and setSwitch in these tests; its content is not compared.
constexpr auto STATUS = R"({"switch:0":{"output":true}})";

// Only a generation of exactly 1 selects the first model, so 2.5 gets the same model as 2. The
// device reports authentication as enabled whatever the generation.
DiscoveredDevice deviceOfGeneration(double generation) {
  return DiscoveredDevice{.ip = "192.168.1.24",
                          .generation = generation,
                          .model = generation == 1 ? "SHSW-1" : "SNSW-001P16EU",
                          .mac = "A8032AB12424",
                          .name = {},
                          .authEnabled = true,
                          .firmware = {}};
}

FakeResponse ok() { return test::reply(STATUS); }

// The realm a challenge names. A kept digest key is usable only if it was made for this same text,
// which the key cases in the table rely on.
constexpr auto DEVICE_REALM = "shellyplus1pm-a8032ab12424";

// A 401 with a SHA-256 Digest challenge. challenge("n2", true) ends in nonce="n2",
// algorithm=SHA-256, stale=true; without the flag the stale part is absent, which is a different
// case from a refusal that says the nonce is too old.
FakeResponse challenge(const std::string& nonce, bool stale = false) {
  auto response = test::reply(401);
  response.challenges = {R"(Digest qop="auth", realm=")" + std::string(DEVICE_REALM) +
                         R"(", nonce=")" + nonce + R"(", algorithm=SHA-256)" +
                         (stale ? ", stale=true" : "")};
  return response;
}

// Credentials as a device that accepted "s3cret" under realm leaves them: its key, no password.
auth::Credentials keyFor(const std::string& realm) {
  // The realm goes into the hash as well as beside it, so a key made for one realm cannot answer a
  // challenge that names another.
  return auth::Credentials{.user = "admin",
                           .password = {},
                           .acceptedWith = auth::AuthScheme::Digest,
                           .digestKey = auth::DigestKey{
                               realm, auth::digestUserHash("admin", realm, "s3cret")}};
}

// For 401 replies whose challenge is not the SHA-256 Digest one that challenge() builds, such as
// Basic or MD5.
FakeResponse refusedWith(std::string header) {
  auto response = test::reply(401);
  response.challenges = {std::move(header)};
  return response;
}

// What a request carried: "" for nothing, "Basic" for Basic, or the nonce it answered.
std::string answered(const test::FakeRequest& request) {
  if (request.authorization.empty()) return "";
  if (request.authorization.starts_with("Basic ")) return "Basic";
  std::smatch match;
  static const std::regex NONCE(R"re(nonce="([^"]*)")re");
  // A header that is neither Basic nor carries a nonce becomes "?", which no test expects, so it
  // shows up as a mismatch.
  return std::regex_search(request.authorization, match, NONCE) ? match[1].str() : "?";
}

// The password matches the one hashed in keyFor(), so both stand for the same sign-in.
const auth::Credentials ADMIN{"admin", "s3cret"};

// Credentials as the password memory hands them to a request.
auth::SharedCredentials shared(const std::optional<auth::Credentials>& credentials) {
  // No credentials become a null pointer, which is how the table's cases without a password reach
  // getStatus.
  return credentials ? std::make_shared<const auth::Credentials>(*credentials) : nullptr;
}

// Holds one fake and one DeviceControl that talks to it. The control is initialised from http, so
// http has to stay declared before it.
class SignedRequestTest : public ::testing::Test {
 protected:
  boost::asio::io_context context;
  std::shared_ptr<FakeDeviceHttp> http = std::make_shared<FakeDeviceHttp>();
  DeviceControl control{http};

  // Answers the requests in turn; the last answer repeats.
  void script(std::vector<FakeResponse> replies) {
    // The position sits behind a shared pointer so that the lambda's const call operator can
    // advance it and copies of the lambda share one count.
    auto next = std::make_shared<std::size_t>(0);
    http->respond = [replies = std::move(replies), next](const test::FakeRequest&) {
      // With two replies the calls take indexes 0, 1, 1, 1 and so on. The list must not be empty:
      // at(0) would throw.
      return replies.at(std::min((*next)++, replies.size() - 1));
    };
  }

  // Covers what the current fake has received since it was created; script() does not clear it, so
  // lists grow across several calls in one test.
  std::vector<std::string> answers() const {
    std::vector<std::string> list;
    for (const auto& request : http->requests) list.push_back(answered(request));
    return list;
  }
};

TEST_F(SignedRequestTest, SignsInAsTheGenerationAsksAndNeverLoops) {
  // An empty expected means success. In answers, {""} is one unsigned request, while {} means that
  // nothing was sent at all.
  struct Case {
    const char* name;
    double generation;
    std::optional<auth::Credentials> credentials;
    std::vector<FakeResponse> replies;
    std::optional<DeviceErrorCode> expected;
    std::vector<std::string> answers;
  };
  const auto unsupported = DeviceErrorCode::AuthUnsupported;
  const auto wrong = DeviceErrorCode::WrongPassword;
  // Replies left over at the end of a case are deliberate. With n1, n2 without stale, then ok, the
  // answer to n1 is refused and counts as a wrong password; the waiting ok would turn one retry
  // too many into a success, and answers would show it.
  const Case cases[] = {
      {"later, no password: locked", 2, std::nullopt, {challenge("n1")}, DeviceErrorCode::Locked,
       {""}},
      {"later, right password", 2, ADMIN, {challenge("n1"), ok()}, std::nullopt, {"", "n1"}},
      {"later, wrong password", 2, ADMIN, {challenge("n1"), challenge("n1")}, wrong, {"", "n1"}},
      {"later, stale nonce: one retry", 2, ADMIN, {challenge("n1"), challenge("n2", true), ok()},
       std::nullopt, {"", "n1", "n2"}},
      {"later, refused after the retry", 2, ADMIN,
       {challenge("n1"), challenge("n2", true), challenge("n3", true)}, wrong, {"", "n1", "n2"}},
      {"later, a fresh nonce refused without stale: wrong", 2, ADMIN,
       {challenge("n1"), challenge("n2"), ok()}, wrong, {"", "n1"}},
      {"later, Basic only is refused", 2, ADMIN, {refusedWith(R"(Basic realm="x")")}, unsupported,
       {""}},
      {"later, MD5 only is refused", 2, ADMIN,
       {refusedWith(R"(Digest realm="x", nonce="n", qop="auth", algorithm=MD5)")}, unsupported,
       {""}},
      {"later, no challenge at all", 2, ADMIN, {test::reply(401)}, unsupported, {""}},
      {"later, generation 2.5 signs in the same way", 2.5, ADMIN, {challenge("n1"), ok()},
       std::nullopt, {"", "n1"}},
      {"later, other failures after signing in", 2, ADMIN, {challenge("n1"), test::reply(500)},
       DeviceErrorCode::Http, {"", "n1"}},
      {"first, right password", 1, auth::Credentials{"owner", "pw"}, {ok()}, std::nullopt,
       {"Basic"}},
      {"first, wrong password", 1, ADMIN, {test::reply(401)}, wrong, {"Basic"}},
      {"first, no password: locked", 1, std::nullopt, {test::reply(401)}, DeviceErrorCode::Locked,
       {""}},
      {"first, a user name with a colon is never sent", 1, auth::Credentials{"a:b", "pw"}, {ok()},
       wrong, {}},
      {"first, a password accepted with Basic goes out with Basic", 1,
       auth::Credentials{"owner", "pw", auth::AuthScheme::Basic}, {ok()}, std::nullopt,
       {"Basic"}},
      {"first, a password accepted with Digest is never sent with Basic", 1,
       auth::Credentials{"admin", "pw", auth::AuthScheme::Digest}, {ok()},
       DeviceErrorCode::BasicRefused, {}},
      {"later, a password accepted with Basic still signs in with Digest", 2,
       auth::Credentials{"admin", "s3cret", auth::AuthScheme::Basic}, {challenge("n1"), ok()},
       std::nullopt, {"", "n1"}},
      {"later, a key kept for the device's realm signs in", 2, keyFor(DEVICE_REALM),
       {challenge("n1"), ok()}, std::nullopt, {"", "n1"}},
      {"later, a key for another realm is never sent", 2, keyFor("shellyplus1pm-other"),
       {challenge("n1"), ok()}, wrong, {""}},
      {"first, a key is never sent with Basic", 1, keyFor(DEVICE_REALM), {ok()},
       DeviceErrorCode::BasicRefused, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fake starts with no recorded requests, and a new control starts with no remembered
    // nonce, so cases cannot affect one another. The fake must be replaced before script(), which
    // writes to the current http.
    http = std::make_shared<FakeDeviceHttp>();
    DeviceControl fresh{http};
    script(c.replies);
    const auto result =
        runToEnd(context, fresh.getStatus(deviceOfGeneration(c.generation), shared(c.credentials)));
    if (c.expected) {
      ASSERT_FALSE(result);
      EXPECT_EQ(result.error().code, *c.expected);
    } else {
      EXPECT_TRUE(result);
    }
    // Compared for failures too: an error code alone would not show whether a password or key had
    // already been sent.
    EXPECT_EQ(answers(), c.answers);
  }
}

// Looks into the Digest header itself, using setSwitch because its target has a query that must
// appear in the uri field.
TEST_F(SignedRequestTest, DigestAnswersCarryTheWholeExchange) {
  script({challenge("n1"), ok()});
  const auto device = deviceOfGeneration(2);
  ASSERT_TRUE(runToEnd(context, control.setSwitch(device, 0, SwitchAction::Off, shared(ADMIN))));
  ASSERT_EQ(http->requests.size(), 2u);
  const auto& header = http->requests[1].authorization;
  for (const char* part :
       {R"(Digest username="admin")", R"(realm="shellyplus1pm-a8032ab12424")",
        R"(uri="/rpc/Switch.Set?id=0&on=false")", "algorithm=SHA-256", "qop=auth",
        "nc=00000001"}) {
    EXPECT_NE(header.find(part), std::string::npos) << part << " in " << header;
  }
  // The client picks the cnonce, so only its form can be checked: 32 hex digits. The response
  // depends on it and has 64 hex digits, the 256 bits of a SHA-256 hash.
  EXPECT_TRUE(std::regex_search(header, std::regex(R"(cnonce="[0-9a-f]{32}")"))) << header;
  EXPECT_TRUE(std::regex_search(header, std::regex(R"(response="[0-9a-f]{64}")"))) << header;
  // The second exchange gets what is left of the one time limit.
  EXPECT_EQ(http->requests[0].timeLimit, DEVICE_TIME_LIMIT);
  // Equality is allowed because the first exchange with the fake may take no measurable time.
  EXPECT_LE(http->requests[1].timeLimit, DEVICE_TIME_LIMIT);
}

// Three rounds on the same control: reuse of a nonce, expiry of it, and a device that no longer
// knows it.
TEST_F(SignedRequestTest, TheLastNonceIsKeptSoLaterRequestsNeedNo401) {
  const auto device = deviceOfGeneration(2);
  script({challenge("n1"), ok()});
  ASSERT_TRUE(runToEnd(context, control.getStatus(device, shared(ADMIN))));
  script({ok()});
  ASSERT_TRUE(runToEnd(context, control.getStatus(device, shared(ADMIN))));
  // The first call sends two requests, the second only one, since it signs with n1 straight away.
  EXPECT_EQ(answers(), (std::vector<std::string>{"", "n1", "n1"}));
  // Each use of a nonce must raise its count, so the second answer to n1 carries 2 and the two
  // headers differ.
  EXPECT_NE(http->requests[2].authorization.find("nc=00000002"), std::string::npos);
  EXPECT_NE(http->requests[1].authorization, http->requests[2].authorization);

  // The nonce expires: the device says so, and exactly one retry answers the new one.
  script({challenge("n2", true), ok()});
  ASSERT_TRUE(runToEnd(context, control.getStatus(device, shared(ADMIN))));
  EXPECT_EQ(answers(), (std::vector<std::string>{"", "n1", "n1", "n1", "n2"}));
  // Index 4 is the first answer to n2; the count starts again at 1 with a new nonce.
  EXPECT_NE(http->requests[4].authorization.find("nc=00000001"), std::string::npos);

  // A device that forgot the remembered nonce (it restarted, say) brings a new one: one retry.
  script({challenge("n3"), ok()});
  ASSERT_TRUE(runToEnd(context, control.getStatus(device, shared(ADMIN))));
  // The call opens with the remembered n2 and is refused with n3, without stale. It still retries,
  // because n2 came from an earlier call; in the table above, the same refusal of a nonce issued
  // within the call means a wrong password.
  EXPECT_EQ(answers(), (std::vector<std::string>{"", "n1", "n1", "n1", "n2", "n2", "n3"}));
}

}  // namespace
}  // namespace velmora::device
