/*
 * Tests the store that keeps one state per device under its MAC address and updates it through a
 * DeviceControl over a fake transport. A load marks the device busy, asks, then records the status
 * or the error; a switch does the same but, once it succeeds, reads the status again. Tests of
 * overlapping operations set hold, which keeps requests open until release answers them by index,
 * so a test picks the order in which replies arrive. After each step runReady lets the waiting
 * operations run as far as they can.
 */
#include "core/device/device_state_store.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <memory>
#include <stdexcept>
#include <string>

#include "fake_device_http.hpp"

namespace velmora::device {
namespace {

using test::FakeDeviceHttp;
using test::FakeResponse;
using test::runReady;
using test::runToEnd;
using test::start;

constexpr auto STATUS_ON = R"({"switch:0":{"output":true}})";
constexpr auto STATUS_OFF = R"({"switch:0":{"output":false}})";

// The MAC is the same in each call, so separate copies refer to one entry of the store. The flag
// is what varies between tests.
DiscoveredDevice plug(bool authEnabled = false) {
  return DiscoveredDevice{.ip = "192.168.1.21",
                          .generation = 2,
                          .model = "SNPL-00112EU",
                          .mac = "08B61FC22121",
                          .name = {},
                          .authEnabled = authEnabled,
                          .firmware = {}};
}

// Matches what STATUS_ON and STATUS_OFF parse to: channel 0 and no other components.
DeviceStatus statusWith(bool on) { return DeviceStatus{{Channel{0, on}}, {}}; }

class DeviceStateStoreTest : public ::testing::Test {
 protected:
  boost::asio::io_context context;
  std::shared_ptr<FakeDeviceHttp> http = std::make_shared<FakeDeviceHttp>();
  DeviceControl control{http};
  // Each of these members is built from the one above it, so their order must stay.
  DeviceStateStore store{control};

  void answer(FakeResponse response) {
    http->respond = [response](const test::FakeRequest&) { return response; };
  }
  // Runs one read of the unprotected device to its end. A test that has to look at the state in
  // between uses start and runReady instead.
  void load() { runToEnd(context, store.loadStatus(plug())); }
  DeviceState state() const { return store.stateFor(plug().mac); }
};

TEST_F(DeviceStateStoreTest, UnknownDeviceCountsAsLoadingAndIsNotSwitched) {
  EXPECT_EQ(store.stateFor("001122334455"), initialDeviceState());
  // An unread device counts as busy, and a busy device is not switched. The call therefore sends
  // nothing and adds no entry to the map.
  runToEnd(context, store.switchChannel(plug(), 0, SwitchAction::On));
  EXPECT_TRUE(http->requests.empty());
  EXPECT_TRUE(store.all().get()->empty());
}

TEST_F(DeviceStateStoreTest, PasswordProtectedDeviceIsNeverAsked) {
  // The flag alone decides: the device is recorded as locked without a request. The switch below
  // is then dropped as well and leaves the state as it was.
  runToEnd(context, store.loadStatus(plug(true)));
  const DeviceState expected{.status = std::nullopt,
                             .busy = false,
                             .error = DeviceStateError{"locked", {}},
                             .locked = true};
  EXPECT_EQ(state(), expected);
  runToEnd(context, store.switchChannel(plug(true), 0, SwitchAction::Toggle));
  EXPECT_EQ(state(), expected);
  EXPECT_TRUE(http->requests.empty());
}

TEST_F(DeviceStateStoreTest, LoadRecordsStatusOrFailureAndA401Locks) {
  // One store goes through four outcomes in turn, which shows that each replaces the state as a
  // whole: the 200 clears the lock of the 401, and the 503 drops the status of the 200.
  answer(test::reply(401));
  load();
  EXPECT_EQ(state(), (DeviceState{std::nullopt, false, DeviceStateError{"locked", {}}, true}));
  answer(test::reply(STATUS_ON));
  load();
  EXPECT_EQ(state(), (DeviceState{statusWith(true), false, std::nullopt, false}));
  answer(test::reply(503));
  load();
  EXPECT_EQ(state(), (DeviceState{std::nullopt, false,
                                  DeviceStateError{"http", {{"status", "503"}}}, false}));
  answer(test::reply("[]"));
  load();
  EXPECT_EQ(state().error, (DeviceStateError{"badStatus", {}}));
}

TEST_F(DeviceStateStoreTest, LoadingKeepsTheLastStatusWhileBusy) {
  answer(test::reply(STATUS_ON));
  load();
  // From here on requests wait for release, so the state can be checked while a read is under way.
  http->hold = true;
  auto outcome = start(context, store.loadStatus(plug()));
  runReady(context);
  EXPECT_EQ(state(), (DeviceState{statusWith(true), true, std::nullopt, false}));
  // The index counts held requests, not entries of http->requests: the first load was answered at
  // once, so this read is 0 although it is the second request.
  http->release(0, test::reply(STATUS_OFF));
  runReady(context);
  EXPECT_TRUE(outcome->finished);
  EXPECT_EQ(state(), (DeviceState{statusWith(false), false, std::nullopt, false}));
}

TEST_F(DeviceStateStoreTest, SuccessfulSwitchIsFollowedByExactlyOneStatusRead) {
  answer(test::reply(STATUS_OFF));
  load();
  http->requests.clear();
  // The two paths get different answers so that the new state can come from the status read alone:
  // the {} sent for the switch says nothing about the channel.
  http->respond = [](const test::FakeRequest& request) {
    return test::reply(request.target.starts_with("/rpc/Switch") ? "{}" : STATUS_ON);
  };
  runToEnd(context, store.switchChannel(plug(), 0, SwitchAction::On));
  ASSERT_EQ(http->requests.size(), 2u);
  EXPECT_EQ(http->requests[0].target, "/rpc/Switch.Set?id=0&on=true");
  EXPECT_EQ(http->requests[1].target, "/rpc/Shelly.GetStatus");
  EXPECT_EQ(state(), (DeviceState{statusWith(true), false, std::nullopt, false}));
}

TEST_F(DeviceStateStoreTest, FailedSwitchRecordsTheErrorAndReadsNoStatus) {
  answer(test::reply(STATUS_OFF));
  load();
  // Forgets the request of the load, so the count below is that of the switch.
  http->requests.clear();
  answer(test::noReply(http::HttpErrorCode::TimedOut));
  runToEnd(context, store.switchChannel(plug(), 0, SwitchAction::Toggle));
  EXPECT_EQ(http->requests.size(), 1u);
  // A switch that timed out may or may not have reached the device, so the old status is dropped
  // and not shown as if it were current.
  EXPECT_EQ(state(),
            (DeviceState{std::nullopt, false, DeviceStateError{"unreachable", {}}, false}));
}

TEST_F(DeviceStateStoreTest, SwitchWhileBusyIsDroppedNotQueued) {
  answer(test::reply(STATUS_OFF));
  load();
  http->requests.clear();
  http->hold = true;
  auto first = start(context, store.switchChannel(plug(), 0, SwitchAction::On));
  runReady(context);
  EXPECT_EQ(state(), (DeviceState{statusWith(false), true, std::nullopt, false}));
  // Busy makes this call end at once. It is not kept for later either: the request that appears
  // after the release below is the status read of the first switch.
  auto second = start(context, store.switchChannel(plug(), 0, SwitchAction::Off));
  runReady(context);
  EXPECT_TRUE(second->finished);
  ASSERT_EQ(http->requests.size(), 1u);

  http->release(0, test::reply("{}"));
  runReady(context);
  ASSERT_EQ(http->requests.size(), 2u);
  // The status read after the switch is under way: still busy, so still nothing is sent.
  auto third = start(context, store.switchChannel(plug(), 0, SwitchAction::Off));
  runReady(context);
  EXPECT_EQ(http->requests.size(), 2u);
  // Indexes do not move up after a release: the status read is still 1 although 0 has been
  // answered.
  http->release(1, test::reply(STATUS_ON));
  runReady(context);
  EXPECT_TRUE(first->finished);
  EXPECT_EQ(state(), (DeviceState{statusWith(true), false, std::nullopt, false}));
}

TEST_F(DeviceStateStoreTest, TheReadStartedLastWinsOverAnEarlierOneThatEndsLater) {
  answer(test::reply(STATUS_OFF));
  load();
  http->requests.clear();
  http->hold = true;
  // Unlike a switch, a read is not dropped while the device is busy, so both are under way
  // together. Their rank comes from the order in which they start, not from the order of the
  // replies.
  auto earlier = start(context, store.loadStatus(plug()));
  auto later = start(context, store.loadStatus(plug()));
  runReady(context);
  ASSERT_EQ(http->requests.size(), 2u);

  http->release(1, test::reply(STATUS_ON));
  runReady(context);
  EXPECT_TRUE(later->finished);
  EXPECT_EQ(state(), (DeviceState{statusWith(true), false, std::nullopt, false}));
  // The earlier read answers an older question, and its failure is not shown either.
  http->release(0, test::noReply(http::HttpErrorCode::TimedOut));
  runReady(context);
  EXPECT_TRUE(earlier->finished);
  EXPECT_EQ(state(), (DeviceState{statusWith(true), false, std::nullopt, false}));
}

TEST_F(DeviceStateStoreTest, AnEarlierReadThatEndsFirstLeavesTheDeviceBusy) {
  answer(test::reply(STATUS_OFF));
  load();
  http->hold = true;
  auto earlier = start(context, store.loadStatus(plug()));
  auto later = start(context, store.loadStatus(plug()));
  runReady(context);
  http->release(0, test::reply(STATUS_ON));
  runReady(context);
  EXPECT_TRUE(earlier->finished);
  // The earlier read brought STATUS_ON, yet the old status stays and so does busy, because the
  // later read still has to answer. Clearing busy here would let a switch through in the middle of
  // that read.
  EXPECT_EQ(state(), (DeviceState{statusWith(false), true, std::nullopt, false}));
  http->release(1, test::reply(STATUS_ON));
  runReady(context);
  EXPECT_EQ(state(), (DeviceState{statusWith(true), false, std::nullopt, false}));
}

TEST_F(DeviceStateStoreTest, ARefreshStartedDuringASwitchDoesNotOverwriteTheSwitchsRead) {
  answer(test::reply(STATUS_OFF));
  load();
  http->requests.clear();
  http->hold = true;
  auto switching = start(context, store.switchChannel(plug(), 0, SwitchAction::On));
  runReady(context);
  // The switch is held request 0, this refresh is 1, and the status read that follows the switch
  // will be 2. That one starts last, so its result stands even when the refresh ends after it.
  auto refresh = start(context, store.loadStatus(plug()));
  runReady(context);
  ASSERT_EQ(http->requests.size(), 2u);
  EXPECT_EQ(http->requests[1].target, "/rpc/Shelly.GetStatus");

  http->release(0, test::reply("{}"));
  runReady(context);
  ASSERT_EQ(http->requests.size(), 3u);
  http->release(2, test::reply(STATUS_ON));
  runReady(context);
  EXPECT_TRUE(switching->finished);
  EXPECT_EQ(state(), (DeviceState{statusWith(true), false, std::nullopt, false}));
  // The refresh was answered before the switch took effect and arrives last.
  http->release(1, test::reply(STATUS_OFF));
  runReady(context);
  EXPECT_TRUE(refresh->finished);
  EXPECT_EQ(state(), (DeviceState{statusWith(true), false, std::nullopt, false}));
}

TEST_F(DeviceStateStoreTest, AReadThatEndsAfterAPasswordLockDoesNotUnlockTheDevice) {
  answer(test::reply(STATUS_OFF));
  load();
  http->hold = true;
  auto read = start(context, store.loadStatus(plug()));
  runReady(context);
  // Locking needs no reply, so it completes while the read is still held. It also outranks that
  // read: otherwise the STATUS_ON released below would clear the lock and the error.
  auto lock = start(context, store.loadStatus(plug(true)));
  runReady(context);
  EXPECT_TRUE(lock->finished);
  EXPECT_TRUE(state().locked);
  http->release(0, test::reply(STATUS_ON));
  runReady(context);
  EXPECT_TRUE(read->finished);
  EXPECT_EQ(state(), (DeviceState{std::nullopt, false, DeviceStateError{"locked", {}}, true}));
}

TEST_F(DeviceStateStoreTest, EveryChangePublishesANewMapAndLeavesTheOldOneAlone) {
  // Keeps the published pointers, so that the first map can be looked at again after the second
  // has come out.
  std::vector<DeviceStateStore::Value> seen;
  auto subscription = store.all().subscribe([&](const auto& map) { seen.push_back(map); });
  answer(test::reply(STATUS_ON));
  load();
  // Two changes gave two calls, busy and then the status. Subscribing does not report the current
  // map, or there would be a third.
  ASSERT_EQ(seen.size(), 2u);
  // The first map still says busy after the load has ended, so a reader that holds an old map does
  // not see it change.
  EXPECT_EQ(seen[0]->at(plug().mac), (DeviceState{std::nullopt, true, std::nullopt, false}));
  EXPECT_EQ(seen[1]->at(plug().mac), (DeviceState{statusWith(true), false, std::nullopt, false}));
  EXPECT_NE(seen[0].get(), seen[1].get());
  EXPECT_EQ(store.all().get(), seen[1]);
}

TEST_F(DeviceStateStoreTest, ChangesSinceARevisionNameTheirDevicesWhileTheLogReachesBack) {
  const auto start = store.revision();
  EXPECT_EQ(store.changedSince(start), std::vector<std::string>{});
  answer(test::reply(STATUS_ON));
  load();
  const auto loaded = store.revision();
  EXPECT_EQ(loaded, start + 2) << "busy, then the status";
  // The log has one entry per change, not per device: two changes to one device name it twice, and
  // a caller that wants distinct devices has to remove the repeats.
  EXPECT_EQ(store.changedSince(start), (std::vector<std::string>{plug().mac, plug().mac}));
  EXPECT_EQ(store.changedSince(loaded), std::vector<std::string>{});
  EXPECT_EQ(store.changedSince(loaded + 1), std::nullopt) << "a revision not reached yet";

  // Older than the log reaches: anything may have changed.
  for (int i = 0; i < 2100; ++i) load();
  // At two changes each, 2100 loads add 4200 entries, which pushes the first revisions out of the
  // log. The empty optional tells the caller to treat everything as changed, while an empty list
  // means that nothing has.
  EXPECT_EQ(store.changedSince(start), std::nullopt);
  // Recent revisions can still be answered: going back two reaches just before the last load,
  // which made two changes.
  EXPECT_EQ(store.changedSince(store.revision() - 2)->size(), 2u);
}

TEST_F(DeviceStateStoreTest, FailureThatIsNoDeviceErrorBecomesUnexpected) {
  answer(test::reply(STATUS_ON));
  load();
  // Throws inside the transport, so the failure reaches the store as a foreign exception and not
  // as an error reply.
  http->respond = [](const test::FakeRequest&) -> FakeResponse {
    throw std::runtime_error("transport broke");
  };
  // The exception must not come out of this call. The store turns it into a state and clears busy,
  // without which later switches would be dropped.
  load();
  EXPECT_EQ(state(), (DeviceState{std::nullopt, false, DeviceStateError{"unexpected", {}}, false}));
}

TEST(ErrorStateTest, TurnsAnyFailureIntoAFailedState) {
  // A DeviceFailure keeps its code and parameters, while an exception of another type becomes
  // unexpected. So does a null pointer, which has to be caught beforehand because rethrowing it is
  // undefined.
  EXPECT_EQ(errorState(std::make_exception_ptr(std::runtime_error("boom"))),
            (DeviceState{std::nullopt, false, DeviceStateError{"unexpected", {}}, false}));
  EXPECT_EQ(errorState(std::exception_ptr{}).error, DeviceStateError::unexpected());
  EXPECT_EQ(
      errorState(std::make_exception_ptr(DeviceFailure(DeviceError::httpStatus(404)))),
      (DeviceState{std::nullopt, false, DeviceStateError{"http", {{"status", "404"}}}, false}));
  // A DeviceError can be passed directly, and its code sets the lock flag: Locked turns it on,
  // BadJson leaves it off.
  EXPECT_EQ(errorState(DeviceError{DeviceErrorCode::Locked, {}}),
            (DeviceState{std::nullopt, false, DeviceStateError{"locked", {}}, true}));
  EXPECT_EQ(errorState(DeviceError{DeviceErrorCode::BadJson, {}}).locked, false);
}

}  // namespace
}  // namespace velmora::device
