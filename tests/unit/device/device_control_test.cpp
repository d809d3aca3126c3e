/*
 * Drives DeviceControl over a fake HTTP transport and checks both sides: the requests that go out
 * and the result that each kind of reply becomes. A test sets the fake's answer, runs one
 * operation to its end on the fixture's io_context, then looks at the result and the recorded
 * requests. The fake also counts body reads, which shows that send and setSwitch judge by the
 * status alone while getStatus parses the body. Requests pile up over a test, so a count covers
 * the calls made so far.
 */
#include "core/device/device_control.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <memory>
#include <string>

#include "device_status_printer.hpp"
#include "fake_device_http.hpp"

namespace velmora::device {
namespace {

using test::FakeDeviceHttp;
using test::FakeResponse;
using test::runToEnd;

// A generation 2 device, whose status and switch requests go to /rpc/ paths. The address is a
// parameter so that a test can pass a malformed one.
DiscoveredDevice laterDevice(std::string ip = "192.168.1.20") {
  return DiscoveredDevice{.ip = std::move(ip),
                          .generation = 2,
                          .model = "SNSW-001X16EU",
                          .mac = "A8032AB12020",
                          .name = {},
                          .authEnabled = false,
                          .firmware = {}};
}

// The generation 1 counterpart, which is asked under /status and /relay/ instead.
DiscoveredDevice firstDevice(std::string ip = "192.168.1.10") {
  return DiscoveredDevice{.ip = std::move(ip),
                          .generation = 1,
                          .model = "SHSW-1",
                          .mac = "A4CF12F3D101",
                          .name = {},
                          .authEnabled = false,
                          .firmware = {}};
}

class DeviceControlTest : public ::testing::Test {
 protected:
  boost::asio::io_context context;
  std::shared_ptr<FakeDeviceHttp> http = std::make_shared<FakeDeviceHttp>();
  // Members are initialised in the order of declaration, and control is built from http, so http
  // has to stay above it.
  DeviceControl control{http};

  // Sets one reply for all later requests until the next call. The lambda keeps its own copy, so
  // the argument need not outlive this call.
  void answer(FakeResponse response) {
    http->respond = [response](const test::FakeRequest&) { return response; };
  }
};

TEST_F(DeviceControlTest, SendClassifiesEveryReply) {
  struct Case {
    const char* name;
    FakeResponse response;
    std::optional<DeviceError> expected;
  };
  // The statuses 200 to 299 succeed. A 401 becomes Locked even with a body, other statuses keep
  // their number, and a reply that never arrives becomes a default DeviceError whatever reason the
  // transport gives.
  const Case cases[] = {
      {"200", test::reply(200), std::nullopt},
      {"204", test::reply(204), std::nullopt},
      {"299", test::reply(299), std::nullopt},
      {"401 with a body", test::reply(401, "{\"ok\":1}"), DeviceError{DeviceErrorCode::Locked, {}}},
      {"403", test::reply(403), DeviceError::httpStatus(403)},
      {"404", test::reply(404), DeviceError::httpStatus(404)},
      {"500", test::reply(500), DeviceError::httpStatus(500)},
      {"302 is not followed", test::reply(302), DeviceError::httpStatus(302)},
      {"199", test::reply(199), DeviceError::httpStatus(199)},
      {"timed out", test::noReply(http::HttpErrorCode::TimedOut), DeviceError{}},
      {"refused", test::noReply(http::HttpErrorCode::ConnectFailed), DeviceError{}},
      {"head too large", test::noReply(http::HttpErrorCode::HeadTooLarge), DeviceError{}},
      {"not HTTP", test::noReply(http::HttpErrorCode::BadReply), DeviceError{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer(c.response);
    const auto reply = runToEnd(context, control.send("http://192.168.1.20/rpc/Shelly.GetStatus"));
    if (c.expected) {
      ASSERT_TRUE(reply.has_error());
      EXPECT_EQ(reply.error(), *c.expected);
    } else {
      ASSERT_TRUE(reply.has_value());
      EXPECT_EQ((*reply)->status(), c.response.status);
    }
  }
  // Thirteen outcomes were judged without reading a body, not even the one sent with the 401.
  EXPECT_EQ(*http->bodyReads, 0u);
  ASSERT_FALSE(http->requests.empty());
  EXPECT_EQ(http->requests.back().host, "192.168.1.20");
  EXPECT_EQ(http->requests.back().target, "/rpc/Shelly.GetStatus");
  EXPECT_EQ(http->requests.back().timeLimit, DEVICE_TIME_LIMIT);
}

TEST_F(DeviceControlTest, AddressesThatAreNotDottedIpv4FailWithoutARequest) {
  for (const char* url :
       {"http://example.com/status", "https://192.168.1.5/status", "http://192.168.1.5",
        "http://192.168.1.5:8080/status", "http:///status", "192.168.1.5/status",
        "http://localhost/status", "http://127.1/status", "http://127.0.0.1./status",
        "http:// 127.0.0.1/status", "http://::1/status", "http://http://127.0.0.1/status"}) {
    SCOPED_TRACE(url);
    const auto reply = runToEnd(context, control.send(url));
    ASSERT_TRUE(reply.has_error());
    EXPECT_EQ(reply.error().code, DeviceErrorCode::Unreachable);
  }
  for (const char* ip : {"example.com", "192.168.1.5/relay/0?turn=on&x=", "", "192.168.1.256"}) {
    SCOPED_TRACE(ip);
    const auto status = runToEnd(context, control.getStatus(laterDevice(ip)));
    ASSERT_TRUE(status.has_error());
    EXPECT_EQ(status.error().code, DeviceErrorCode::Unreachable);
    const auto switched =
        runToEnd(context, control.setSwitch(firstDevice(ip), 0, SwitchAction::On));
    ASSERT_TRUE(switched.has_error());
    EXPECT_EQ(switched.error().code, DeviceErrorCode::Unreachable);
  }
  // The refusal comes before the transport is used, so nothing was sent for the addresses above.
  EXPECT_TRUE(http->requests.empty());
}

TEST_F(DeviceControlTest, GetStatusReadsAndClassifiesTheBody) {
  // One hundred nested arrays are well-formed JSON, so the BadJson expected for them comes from a
  // depth limit and not from the syntax.
  std::string deep(100, '[');
  deep += std::string(100, ']');
  struct Case {
    const char* name;
    FakeResponse response;
    std::optional<DeviceErrorCode> expected;
  };
  // BadJson stands for a body that cannot be read or parsed, an empty one included. BadStatus
  // means valid JSON whose top level is not an object. With 401 and 500 the status decides, so
  // their valid {} does not count.
  const Case cases[] = {
      {"status", test::reply(R"({"switch:0":{"output":true},"temperature:0":{}})"), std::nullopt},
      {"not JSON", test::reply("<html>"), DeviceErrorCode::BadJson},
      {"no body", test::reply(204), DeviceErrorCode::BadJson},
      {"body read failed", test::bodyFails(http::HttpErrorCode::TimedOut),
       DeviceErrorCode::BadJson},
      {"body too large", test::bodyFails(http::HttpErrorCode::BodyTooLarge),
       DeviceErrorCode::BadJson},
      {"nested too deep", test::reply(deep), DeviceErrorCode::BadJson},
      {"array", test::reply("[{\"switch:0\":{\"output\":true}}]"), DeviceErrorCode::BadStatus},
      {"string", test::reply("\"on\""), DeviceErrorCode::BadStatus},
      {"401", test::reply(401, "{}"), DeviceErrorCode::Locked},
      {"500", test::reply(500, "{}"), DeviceErrorCode::Http},
      {"unreachable", test::noReply(http::HttpErrorCode::TimedOut), DeviceErrorCode::Unreachable},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer(c.response);
    const auto status = runToEnd(context, control.getStatus(laterDevice()));
    if (c.expected) {
      ASSERT_TRUE(status.has_error());
      EXPECT_EQ(status.error().code, *c.expected);
    } else {
      ASSERT_TRUE(status.has_value());
      // The key switch:0 becomes channel 0 with its output, while temperature:0 leaves just the
      // component name without its number.
      EXPECT_EQ(*status, (DeviceStatus{{Channel{0, true}}, {"temperature"}}));
    }
  }
  EXPECT_EQ(http->requests.back().target, "/rpc/Shelly.GetStatus");
}

TEST_F(DeviceControlTest, GetStatusReadsRepliesWithTextThatIsNotUtf8) {
  struct Case {
    const char* name;
    std::string body;
  };
  // Strict UTF-8 checking would reject these bodies, and an odd name would then hide the switches.
  // The literal after \xFC is split because a hexadecimal escape takes in all hexadecimal digits
  // that follow, and the c of "che" is one.
  const Case cases[] = {
      {"a Latin-1 name", "{\"sys\":{\"name\":\"K\xFC" "che\"},\"switch:0\":{\"output\":true}}"},
      {"a lone surrogate escape", R"({"sys":{"name":"\ud800"},"switch:0":{"output":true}})"},
      {"a Latin-1 member name", "{\"temp\xE9rature:0\":{},\"switch:0\":{\"output\":true}}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    answer(test::reply(c.body));
    const auto status = runToEnd(context, control.getStatus(laterDevice()));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->channels, (std::vector<Channel>{Channel{0, true}}));
  }
}

TEST_F(DeviceControlTest, FirstGenerationStatusUsesItsOwnPathAndLayout) {
  // A relay has no number of its own in this layout: its place in the array becomes the channel
  // id, so the two relays are channels 0 and 1. The emeters entry becomes a meter whose component
  // is the singular "emeter".
  answer(test::reply(R"({"relays":[{"ison":false},{"ison":true}],"emeters":[{"power":5}]})"));
  const auto status = runToEnd(context, control.getStatus(firstDevice()));
  ASSERT_TRUE(status.has_value());
  Meter meter;
  meter.component = "emeter";
  meter.power = 5;
  EXPECT_EQ(*status, (DeviceStatus{{Channel{0, false}, Channel{1, true}}, {}, {meter}}));
  ASSERT_EQ(http->requests.size(), 1u);
  EXPECT_EQ(http->requests[0].host, "192.168.1.10");
  EXPECT_EQ(http->requests[0].target, "/status");
}

TEST_F(DeviceControlTest, SetSwitchDecidesByStatusAloneAndNeverReadsTheBody) {
  // This body would fail as JSON, so the successes below show that it plays no part.
  answer(test::reply("not json at all"));
  const auto off = runToEnd(context, control.setSwitch(laterDevice(), 2, SwitchAction::Off));
  EXPECT_TRUE(off.has_value());
  const auto toggle = runToEnd(context, control.setSwitch(firstDevice(), 0, SwitchAction::Toggle));
  EXPECT_TRUE(toggle.has_value());
  ASSERT_EQ(http->requests.size(), 2u);
  // The generations spell the action differently: Off becomes on=false for the later one, Toggle
  // becomes turn=toggle for the first. The channel is a query parameter in one and part of the
  // path in the other.
  EXPECT_EQ(http->requests[0].target, "/rpc/Switch.Set?id=2&on=false");
  EXPECT_EQ(http->requests[1].target, "/relay/0?turn=toggle");
  EXPECT_EQ(http->requests[1].timeLimit, DEVICE_TIME_LIMIT);

  answer(test::reply(401));
  const auto locked = runToEnd(context, control.setSwitch(laterDevice(), 0, SwitchAction::On));
  ASSERT_TRUE(locked.has_error());
  EXPECT_EQ(locked.error().code, DeviceErrorCode::Locked);
  answer(test::reply(500));
  const auto failed = runToEnd(context, control.setSwitch(laterDevice(), 0, SwitchAction::On));
  ASSERT_TRUE(failed.has_error());
  EXPECT_EQ(failed.error(), DeviceError::httpStatus(500));
  // The counter has run since the start of the test, so this covers all four switches, failed ones
  // included.
  EXPECT_EQ(*http->bodyReads, 0u);
}

TEST_F(DeviceControlTest, AGivenTimeLimitGovernsEveryRequest) {
  // The second argument replaces DEVICE_TIME_LIMIT, which the tests above see when no limit is
  // given.
  const DeviceControl quick{http, std::chrono::milliseconds{750}};
  answer(test::reply("{}"));
  EXPECT_TRUE(runToEnd(context, quick.getStatus(laterDevice())).has_value());
  EXPECT_TRUE(runToEnd(context, quick.setSwitch(laterDevice(), 0, SwitchAction::On)).has_value());
  // Signed in, too.
  const auto admin = std::make_shared<const auth::Credentials>(auth::Credentials{"admin", "secret"});
  // Credentials must not bring back the default limit. The fake accepts the request at once, so
  // the signed-in switch costs one request and the total below is three.
  EXPECT_TRUE(
      runToEnd(context, quick.setSwitch(firstDevice(), 0, SwitchAction::On, admin)).has_value());
  ASSERT_EQ(http->requests.size(), 3u);
  for (const auto& request : http->requests) {
    SCOPED_TRACE(request.target);
    EXPECT_EQ(request.timeLimit, std::chrono::milliseconds{750});
  }
}

}  // namespace
}  // namespace velmora::device
