// Covers, lights, power and meters against the simulator over real sockets, inside the network
// lab with households/covers_lights.json: every layout read, covers moved and stopped, lights
// dimmed, a protected cover, and the commands a device refuses.
#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../unit/device/fake_device_http.hpp"
#include "core/auth/password_memory.hpp"
#include "core/device/device_control.hpp"
#include "core/device/device_state_store.hpp"
#include "core/discovery/discovery_service.hpp"
#include "lab_support.hpp"

namespace velmora {
namespace {

using device::ChannelKind;
using device::CoverAction;
using device::CoverCommand;
using device::CoverState;
using device::LightCommand;
using device::SwitchAction;
using device::test::runToEnd;
using namespace std::chrono_literals;

// Drives one device at a time through discovery, control and the state store, and judges the
// result by the state the store holds under the device's MAC. The simulator is reset before each
// test, so the positions and switches of its household are known at the start. Nothing runs by
// itself: the test turns the io_context, with runToEnd for a single task and runUntil where two
// overlap. Control and discovery share one recording transport, and the length of its costs list
// serves as a count of requests.
class CoversAndLights : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(lab::control("POST", "/reset").status, 200u); }

  device::DiscoveredDevice identify(const std::string& ip) {
    // The result is the device itself, so a missing one throws: a fatal gtest assertion may only
    // stand in a function that returns void.
    auto found = runToEnd(context, discovery.probe(lab::labAddress(ip), 1000ms));
    if (!found) throw std::runtime_error("no device at " + ip);
    return *found;
  }

  // The device's first channel of that kind in its current state; fails the test without one.
  device::Channel channelOf(const device::DiscoveredDevice& found, ChannelKind kind) {
    const auto state = store.stateFor(found.mac);
    if (state.status) {
      for (const auto& channel : state.status->channels) {
        if (channel.kind == kind) return channel;
      }
    }
    // This failure does not end the test. The caller goes on with a default channel, so its own
    // checks may fail as well.
    ADD_FAILURE() << "no such channel on " << found.ip;
    return {};
  }

  // Runs the loop until the condition holds, for at most ten seconds.
  template <class Condition>
  bool runUntil(Condition condition) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    // A context that has run out of work counts as stopped, and run_for would then return at once.
    // It is therefore restarted before the first slice and after each one.
    context.restart();
    while (!condition() && std::chrono::steady_clock::now() < until) {
      // Short slices let the condition be looked at about every 20 ms while the tasks move on.
      context.run_for(20ms);
      context.restart();
    }
    // Asked once more, so that a condition met during the last slice still counts.
    return condition();
  }

  boost::asio::io_context context;
  std::shared_ptr<lab::RecordingDeviceHttp> http = std::make_shared<lab::RecordingDeviceHttp>();
  // Members are built in the order they stand in: the store is handed control and passwords, so
  // both have to come before it.
  device::DeviceControl control{http};
  auth::PasswordMemory passwords;
  device::DeviceStateStore store{control, passwords};
  // The list of local networks stays empty, as these tests probe addresses they name themselves.
  discovery::DiscoveryService discovery{http, [] { return net::LocalNetworksResult{}; }};
};

// What a status holds, kind by kind, as one line: "switch 0 on 1250W, cover 0 stopped@30 110W".
std::string summary(const device::DeviceStatus& status) {
  std::string text;
  for (const auto& channel : status.channels) {
    if (!text.empty()) text += ", ";
    // Whatever is neither a switch nor a cover is written as a light.
    text += channel.kind == ChannelKind::Switch  ? "switch "
            : channel.kind == ChannelKind::Cover ? "cover "
                                                 : "light ";
    text += std::to_string(channel.id);
    if (channel.kind != ChannelKind::Cover) text += channel.on ? " on" : " off";
    // The state appears as its number in the enum, so expected lines have to build it from the
    // enum too.
    if (channel.cover) text += " state" + std::to_string(static_cast<int>(*channel.cover));
    if (channel.position) text += "@" + std::to_string(*channel.position);
    if (channel.brightness) text += " " + std::to_string(*channel.brightness) + "%";
    // The cast drops the fraction: 20.9 would be written as 21W only after rounding, here it gives
    // 20W.
    if (channel.power) text += " " + std::to_string(static_cast<int>(*channel.power)) + "W";
  }
  for (const auto& meter : status.meters) {
    if (!text.empty()) text += ", ";
    text += meter.component + " " + std::to_string(meter.id);
    // Phases come without a unit, before the total that is marked with an equals sign.
    for (const double phase : meter.phasePowers) text += " " + std::to_string(static_cast<int>(phase));
    if (meter.power) text += " =" + std::to_string(static_cast<int>(*meter.power)) + "W";
  }
  return text;
}

TEST_F(CoversAndLights, EveryLayoutIsReadWithItsChannelsPowerAndMeters) {
  // Taken from the enum, so that a change in its numbering does not break the expected lines.
  const std::string STOPPED = " state" + std::to_string(static_cast<int>(CoverState::Stopped));
  const std::string CLOSED = " state" + std::to_string(static_cast<int>(CoverState::Closed));
  struct Case {
    const char* ip;
    std::string expected;
  };
  const Case cases[] = {
      {"10.77.0.40", "cover 0" + STOPPED + "@30 0W"},
      {"10.77.0.41", "cover 0" + STOPPED + "@70 0W"},
      // Not calibrated: no position.
      {"10.77.0.42", "cover 0" + CLOSED + " 0W"},
      {"10.77.0.43", "light 0 on 60% 21W"},
      {"10.77.0.44", "light 0 off 35% 0W"},
      {"10.77.0.45", "light 0 on 100% 9W, light 1 off 20% 0W, light 2 off 50% 0W, light 3 on 5% 4W"},
      {"10.77.0.46", "switch 0 on 1250W, switch 1 off 0W, switch 2 on 8W, switch 3 off 0W"},
      {"10.77.0.47", "em 0 812 230 1520 =2562W"},
      {"10.77.0.48", "switch 0 off, emeter 0 =1830W, emeter 1 =412W"},
      {"10.77.0.51", "em1 0 =310W, em1 1 =45W"},
      {"10.77.0.52", "pm1 0 =62W"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ip);
    const auto found = identify(c.ip);
    // Read through control and not the store, so the parsed status is compared without any state
    // kept around it.
    const auto status = runToEnd(context, control.getStatus(found));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(summary(*status), c.expected);
  }
}

TEST_F(CoversAndLights, ACoverMovesToItsPositionAndItsStateFollowsUntilItStops) {
  // One target for each direction: after the reset the first cover stands at 30 and has to open to
  // 80, the second at 70 and has to close to 20.
  for (const auto& [ip, target] : {std::pair{"10.77.0.40", 80}, std::pair{"10.77.0.41", 20}}) {
    SCOPED_TRACE(ip);
    const auto found = identify(ip);
    runToEnd(context, store.loadStatus(found));
    // The command's task ends once the cover has stopped, after reading it along the way.
    const auto readsBefore = http->costs().size();
    runToEnd(context, store.sendCommand(found, CoverCommand{0, CoverAction::GoTo, target}));
    const auto cover = channelOf(found, ChannelKind::Cover);
    EXPECT_EQ(cover.position, target);
    EXPECT_NE(cover.cover, CoverState::Opening);
    EXPECT_NE(cover.cover, CoverState::Closing);
    // The command's own request is in this count too, so a single read after the move would not be
    // enough.
    EXPECT_GE(http->costs().size() - readsBefore, 3u) << "the move was read while under way";
    EXPECT_FALSE(store.stateFor(found.mac).error.has_value());
  }
}

TEST_F(CoversAndLights, StopHaltsACoverMidWay) {
  const auto found = identify("10.77.0.40");
  runToEnd(context, store.loadStatus(found));
  // Started but not run to its end, because this task lasts until the cover stands still and the
  // stop has to arrive before that.
  auto opening = device::test::start(context, store.sendCommand(found, CoverCommand{0, CoverAction::Open, 0}));
  // The cover starts at 30, so a position above 40 proves that it has really moved. An empty
  // position compares as smaller and keeps the wait going. The stop is held back until the store
  // is no longer busy with the opening.
  ASSERT_TRUE(runUntil([&] {
    const auto cover = channelOf(found, ChannelKind::Cover);
    return cover.cover == CoverState::Opening && cover.position > 40 &&
           !store.stateFor(found.mac).busy;
  })) << "the cover opening";
  auto stopping = device::test::start(context, store.sendCommand(found, CoverCommand{0, CoverAction::Stop, 0}));
  // The stop ends both tasks: the opening one follows the cover and finishes when it halts.
  ASSERT_TRUE(runUntil([&] { return opening->finished && stopping->finished; }));
  const auto cover = channelOf(found, ChannelKind::Cover);
  EXPECT_EQ(cover.cover, CoverState::Stopped);
  ASSERT_TRUE(cover.position.has_value());
  EXPECT_GT(*cover.position, 40);
  // Below 100 shows that the stop cut the move short, not that the cover reached its end.
  EXPECT_LT(*cover.position, 100);
}

TEST_F(CoversAndLights, LightsOfBothGenerationsDimAndSwitch) {
  for (const auto& ip : {"10.77.0.43", "10.77.0.44"}) {
    SCOPED_TRACE(ip);
    const auto found = identify(ip);
    runToEnd(context, store.loadStatus(found));
    // One light starts on and the other off, so after this both are on and the toggle below has a
    // known result.
    runToEnd(context, store.sendCommand(found, LightCommand{0, SwitchAction::On, 25}));
    auto light = channelOf(found, ChannelKind::Light);
    EXPECT_TRUE(light.on);
    EXPECT_EQ(light.brightness, 25);
    // No brightness is given, so the value of 25 has to come from the device's own memory.
    runToEnd(context, store.sendCommand(found, LightCommand{0, SwitchAction::Toggle, std::nullopt}));
    light = channelOf(found, ChannelKind::Light);
    EXPECT_FALSE(light.on);
    EXPECT_EQ(light.brightness, 25) << "switching off keeps the brightness";
  }
}

TEST_F(CoversAndLights, AProtectedCoverMovesWithItsPasswordOnly) {
  for (const auto& [ip, password, target] :
       {std::tuple{"10.77.0.49", "blinds-49", 40}, std::tuple{"10.77.0.50", "roller-50", 50}}) {
    SCOPED_TRACE(ip);
    const auto found = identify(ip);
    ASSERT_TRUE(found.authEnabled);
    runToEnd(context, store.loadStatus(found));
    EXPECT_TRUE(store.stateFor(found.mac).locked);
    // Counted after the load, so that only a request made by the command could change the number.
    const auto requests = http->costs().size();
    runToEnd(context, store.sendCommand(found, CoverCommand{0, CoverAction::GoTo, target}));
    EXPECT_EQ(http->costs().size(), requests) << "a locked device is not asked";
    passwords.keep(found.mac, {"admin", password});
    // The store still holds the device as locked. This read with the password has to come first,
    // or the command would be held back as above.
    runToEnd(context, store.loadStatus(found));
    runToEnd(context, store.sendCommand(found, CoverCommand{0, CoverAction::GoTo, target}));
    EXPECT_EQ(channelOf(found, ChannelKind::Cover).position, target);
  }
}

TEST_F(CoversAndLights, ARefusedCommandLeavesAnErrorAndTheCoverWhereItWas) {
  // Not calibrated: the device refuses a position.
  const auto garage = identify("10.77.0.42");
  runToEnd(context, store.loadStatus(garage));
  runToEnd(context, store.sendCommand(garage, CoverCommand{0, CoverAction::GoTo, 50}));
  // Fatal, because the next line reads through the optional.
  ASSERT_TRUE(store.stateFor(garage.mac).error.has_value());
  EXPECT_EQ(store.stateFor(garage.mac).error->code, "http");
  // A fresh read, so the state compared below comes from the device and not from before the
  // command.
  runToEnd(context, store.loadStatus(garage));
  EXPECT_EQ(channelOf(garage, ChannelKind::Cover).cover, CoverState::Closed);

  // A roller that has meanwhile been put in relay mode: the command fails on the row, nothing
  // moves, and the next read shows the device's switches.
  const auto roller = identify("10.77.0.41");
  runToEnd(context, store.loadStatus(roller));
  // Changed behind the store's back: it still holds the cover from the load above and therefore
  // sends a cover command.
  ASSERT_EQ(lab::control("PUT", "/devices/" + roller.mac + "/mode", R"({"mode":"relay"})").status,
            200u);
  runToEnd(context, store.sendCommand(roller, CoverCommand{0, CoverAction::Open, 0}));
  ASSERT_TRUE(store.stateFor(roller.mac).error.has_value());
  EXPECT_EQ(store.stateFor(roller.mac).error->params.at("status"), "404");
  runToEnd(context, store.loadStatus(roller));
  // channelOf fails the test by itself if the device shows no switch.
  EXPECT_EQ(channelOf(roller, ChannelKind::Switch).id, 0);
}

}  // namespace
}  // namespace velmora
