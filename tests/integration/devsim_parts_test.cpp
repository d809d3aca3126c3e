// The simulated devices' covers, lights and meters: their description, their requests in both
// generations, their movement over time and their control requests, without sockets.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "devsim/control_api.hpp"
#include "devsim/household.hpp"
#include "devsim/simulated_device.hpp"

namespace velmora::devsim {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Parses with exceptions off: malformed or empty text becomes a discarded value instead of
// throwing, so a reply without JSON can still be handed to a check.
json parse(const std::string& text) { return json::parse(text, nullptr, false); }

// Wraps the one device in a household so that its text goes through the same parseHousehold checks
// as a household file. A refused text records a failure but doesn't stop the test, which goes on
// with a default DeviceSpec.
DeviceSpec specFrom(const char* text) {
  auto household = parseHousehold(json{{"devices", json::array({parse(text)})}});
  EXPECT_TRUE(household) << household.error;
  return household ? household.value->devices.front() : DeviceSpec{};
}

// Drops the HTTP status and keeps only the parsed body; tests that care about the status call
// answer() themselves.
json answerJson(SimulatedDevice& device, const std::string& target) {
  return parse(device.answer(target).body);
}

// Asks for the device's status until `done` holds of it or the limit passes; the last status.
json waitForStatus(SimulatedDevice& device, const std::string& target,
                   const std::function<bool(const json&)>& done) {
  // The steady clock keeps the limit unaffected by changes to the system time. Passing the limit
  // isn't reported here: the caller gets the last status and its own expectations on it fail.
  // `done` is tried on the first status before any sleep, so a finished move returns at once.
  const auto limit = std::chrono::steady_clock::now() + 5s;
  json status = answerJson(device, target);
  while (!done(status) && std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(10ms);
    status = answerJson(device, target);
  }
  return status;
}

// Cover 0 can be positioned and needs 6 seconds for a full run, so a move from 30 to 90 takes 60%
// of that, 3.6 seconds. Cover 1 is uncalibrated and shows what is refused or left out without a
// known position.
constexpr const char* GEN2_COVERS = R"({"ip": "10.77.0.40", "gen": 2, "model": "SNSW-102P16EU",
    "mac": "C049EF8A4040", "covers": [{"position": 30, "secondsFull": 6, "power": 110.0},
                                      {"position": 0, "calibrated": false}]})";
// At 8 seconds for a full run, closing from 70 takes 5.6 seconds, long enough for the steps after
// a command to find the roller still moving.
constexpr const char* GEN1_ROLLER = R"({"ip": "10.77.0.41", "gen": 1, "model": "SHSW-25",
    "mac": "E8DB84D44141", "meter": true, "mode": "roller", "switches": [false, false],
    "covers": [{"position": 70, "secondsFull": 8, "power": 95.0}]})";

TEST(DevsimParts, RefusesBrokenPartsWithAReason) {
  // `members` is the inside of a device object, spliced in after the address, model and mac;
  // `reason` is a piece of the error text that must come back.
  struct Case {
    const char* members;
    const char* reason;
  };
  // Each row breaks one rule in text that is still well-formed JSON, so the refusal comes from the
  // household rules and not from the JSON parser.
  const Case cases[] = {
      {R"("gen": 2, "covers": [{"position": 101}])", "\"covers\" member \"position\""},
      {R"("gen": 2, "covers": [{"secondsFull": 0}])", "above 0 and up to 300"},
      {R"("gen": 2, "covers": [{"tilt": 5}])", "member \"tilt\" is not known"},
      {R"("gen": 2, "covers": {"position": 5})", "must be an array"},
      {R"("gen": 2, "lights": [{"brightness": "high"}])", "\"lights\" member \"brightness\""},
      {R"("gen": 2, "lights": [{"power": -1}])", "0 or more"},
      {R"("gen": 2, "switches": [true, false], "power": [5])", "one value for each switch"},
      {R"("gen": 2, "meters": {"em": [[1, 2]]})", "three phase powers"},
      {R"("gen": 2, "meters": {"emeter": [1]})", "does not belong to this generation"},
      {R"("gen": 1, "meters": {"pm1": [1]})", "does not belong to this generation"},
      {R"("gen": 2, "meters": {"volts": [1]})", "not a meter component"},
      {R"("gen": 1, "meters": {"emeter": [1]}, "parts": {"emeter": 1})", "both a listed part"},
      {R"("gen": 2, "covers": [{}], "parts": {"cover": 1})", "both listed parts and working"},
  };
  for (const auto& [members, reason] : cases) {
    // The first half leaves the device object open after the mac and a comma; the closing "}]}"
    // ends the device, the array and the household in that order.
    const std::string text = std::string{R"({"devices": [{"ip": "10.77.0.3", "model": "X",
        "mac": "A4CF12000001", )"} + members + "}]}";
    SCOPED_TRACE(text);
    const auto result = parseHousehold(parse(text));
    EXPECT_FALSE(result);
    // A refusal alone would also pass if a row failed for some unrelated cause, so the error must
    // contain the expected piece of text.
    EXPECT_NE(result.error.find(reason), std::string::npos) << result.error;
  }
}

TEST(DevsimParts, ShippedCoversAndLightsHouseholdLoads) {
  // The directory macro is joined to the file name by literal concatenation, so the build has to
  // define it as a quoted string.
  const auto household = loadHouseholdFile(VELMORA_HOUSEHOLDS_DIR "/covers_lights.json");
  // Fatal on purpose: the loop below dereferences household.value, which a failed load doesn't
  // provide.
  ASSERT_TRUE(household) << household.error;
  std::size_t covers = 0, lights = 0, meters = 0, locked = 0;
  for (const auto& device : household.value->devices) {
    covers += device.covers.size();
    lights += device.lights.size();
    meters += device.meters.size();
    locked += device.password ? 1 : 0;
  }
  // Lower bounds let the shipped file gain covers, lights and meters without touching this test,
  // while the number of devices with a password has to stay exactly two.
  EXPECT_GE(covers, 5u);
  EXPECT_GE(lights, 6u);
  EXPECT_GE(meters, 5u);
  EXPECT_EQ(locked, 2u);
}

// Each row: a request, its HTTP status, and what the reply or the status after it shows.
struct Step {
  const char* target;
  unsigned status;
  // Called for each row, even when the HTTP status was wrong. A row with nothing to check still
  // needs an empty lambda, because calling an empty std::function throws.
  std::function<void(const json& reply, const json& status)> expect;
};

// Runs the rows in order against one device, so each row starts from the state its predecessors
// left; reordering rows can change what they should expect.
void runSteps(SimulatedDevice& device, const std::string& statusTarget,
              const std::vector<Step>& steps) {
  for (const auto& step : steps) {
    SCOPED_TRACE(step.target);
    // The request is answered before the status is read below, so the status handed to the row
    // already shows the request's effect.
    const Reply reply = device.answer(step.target);
    // Non-fatal, so one wrong status doesn't hide the results of the rows after it.
    EXPECT_EQ(reply.status, step.status) << reply.body;
    step.expect(parse(reply.body), answerJson(device, statusTarget));
  }
}

TEST(DevsimGen1Parts, RollersAndLightsAnswerTheirRequests) {
  SimulatedDevice roller(specFrom(GEN1_ROLLER));
  // The order matters: the roller is read at rest, set closing, stopped, then sent to 90, which
  // must open because it still stands at about 70. The refused rows cover a position over 100, one
  // that is no number, a missing one, an unknown direction and a roller that doesn't exist. The
  // last row shows that a relay can't be switched while the device is in roller mode.
  runSteps(roller, "/status", {
      {"/roller/0", 200, [](const json& r, const json& s) {
         EXPECT_EQ(r["state"], "stop");
         EXPECT_EQ(r["current_pos"], 70);
         EXPECT_EQ(r["positioning"], true);
         EXPECT_EQ(s["rollers"].size(), 1u);
         // Roller mode doesn't hide the relays: both are still listed in the status next to the
         // single roller.
         EXPECT_EQ(s["relays"].size(), 2u);
       }},
      {"/roller/0?go=close", 200, [](const json& r, const json& s) {
         EXPECT_EQ(r["state"], "close");
         EXPECT_EQ(r["last_direction"], "close");
         // The configured power is reported while the roller moves and falls to 0 in the next row,
         // once it is stopped.
         EXPECT_EQ(s["rollers"][0]["power"], 95.0);
       }},
      {"/roller/0?go=stop", 200, [](const json& r, const json&) {
         EXPECT_EQ(r["state"], "stop");
         EXPECT_EQ(r["power"], 0.0);
       }},
      {"/roller/0?go=to_pos&roller_pos=90", 200,
       [](const json& r, const json&) { EXPECT_EQ(r["state"], "open"); }},
      {"/roller/0?go=to_pos&roller_pos=101", 400, [](const json&, const json&) {}},
      {"/roller/0?go=to_pos&roller_pos=half", 400, [](const json&, const json&) {}},
      {"/roller/0?go=to_pos", 400, [](const json&, const json&) {}},
      {"/roller/0?go=sideways", 400, [](const json&, const json&) {}},
      {"/roller/1?go=open", 404, [](const json&, const json&) {}},
      {"/relay/0?turn=on", 400,
       [](const json&, const json& s) { EXPECT_EQ(s["relays"][0]["ison"], false); }},
  });

  // Without calibration a move to a position is refused and must not start the motor, while a
  // plain open still works. The refused request comes first so that the "stop" it checks isn't
  // disturbed by the later open.
  SimulatedDevice uncalibrated(specFrom(R"({"ip": "10.77.0.50", "gen": 1, "model": "SHSW-25",
      "mac": "E8DB84D45050", "mode": "roller", "switches": [false, false],
      "covers": [{"calibrated": false}]})"));
  runSteps(uncalibrated, "/status", {
      {"/roller/0?go=to_pos&roller_pos=40", 400,
       [](const json&, const json& s) { EXPECT_EQ(s["rollers"][0]["state"], "stop"); }},
      {"/roller/0?go=open", 200,
       [](const json& r, const json&) { EXPECT_EQ(r["positioning"], false); }},
  });

  // The same model in relay mode has no roller at all: its path answers 404 and the status has no
  // "rollers" member, rather than an empty one.
  SimulatedDevice relayMode(specFrom(R"({"ip": "10.77.0.12", "gen": 1, "model": "SHSW-25",
      "mac": "E8DB84D43312", "mode": "relay", "switches": [false, true], "power": [40, 60]})"));
  runSteps(relayMode, "/status", {
      {"/roller/0?go=open", 404,
       [](const json&, const json& s) { EXPECT_FALSE(s.contains("rollers")); }},
      {"/relay/0?turn=on", 200, [](const json&, const json& s) {
         // Relay 0 has just been turned on and shows its configured 40; relay 1 was on from the
         // start and shows 60. Turning relay 1 off in the next row takes its meter to 0.
         EXPECT_EQ(s["meters"][0]["power"], 40.0);
         EXPECT_EQ(s["meters"][1]["power"], 60.0);
       }},
      {"/relay/1?turn=off", 200,
       [](const json&, const json& s) { EXPECT_EQ(s["meters"][1]["power"], 0.0); }},
  });

  // The two lights can be reached through both /light and /white, and each has a meter with the
  // same index.
  SimulatedDevice rgbw(specFrom(R"({"ip": "10.77.0.45", "gen": 1, "model": "SHRGBW2",
      "mac": "D8BFC0104545", "lights": [{"on": true, "brightness": 100, "power": 9.5},
                                        {"brightness": 20, "power": 4.0}]})"));
  runSteps(rgbw, "/status", {
      {"/light/1?turn=on&brightness=35", 200, [](const json& r, const json& s) {
         // Turning on and dimming work in one request. The meter still shows the configured 4.0
         // although the brightness went from 20 to 35: power follows on or off and isn't scaled by
         // brightness.
         EXPECT_EQ(r["ison"], true);
         EXPECT_EQ(r["brightness"], 35);
         EXPECT_EQ(s["lights"][1]["mode"], "white");
         EXPECT_EQ(s["meters"][1]["power"], 4.0);
       }},
      {"/white/0?turn=toggle", 200, [](const json& r, const json& s) {
         // Light 0 starts on, so the toggle turns it off. The later "dim" request is refused and
         // must find it still off, just as the refused brightness of 101 must leave light 1 at 35.
         EXPECT_EQ(r["ison"], false);
         EXPECT_EQ(s["meters"][0]["power"], 0.0);
       }},
      {"/light/1?turn=on&brightness=101", 400,
       [](const json&, const json& s) { EXPECT_EQ(s["lights"][1]["brightness"], 35); }},
      {"/light/0?turn=dim", 400,
       [](const json&, const json& s) { EXPECT_EQ(s["lights"][0]["ison"], false); }},
      {"/light/2?turn=on", 404, [](const json&, const json&) {}},
  });

  SimulatedDevice em(specFrom(R"({"ip": "10.77.0.48", "gen": 1, "model": "SHEM",
      "mac": "A4CF12774848", "switches": [false], "meters": {"emeter": [1830.5, 412.0]}})"));
  const json shelly = answerJson(em, "/shelly");
  // The count in the device description matches the length of the configured emeter list, whose
  // values then appear in the status in the same order.
  EXPECT_EQ(shelly["num_emeters"], 2);
  const json status = answerJson(em, "/status");
  EXPECT_EQ(status["emeters"][0]["power"], 1830.5);
  EXPECT_EQ(status["emeters"][1]["power"], 412.0);
}

TEST(DevsimRpcParts, CoversAndLightsAnswerTheirMethods) {
  SimulatedDevice covers(specFrom(GEN2_COVERS));
  const std::string status = "/rpc/Shelly.GetStatus";
  // Cover 0 is read at rest, moved and stopped, then cover 1 is driven without position control.
  // The error rows are told apart by code: -109 for positioning the uncalibrated cover, -103 for a
  // position out of range or a missing argument, -105 for an id that doesn't exist. A method of a
  // component the device lacks answers 404 instead of 500.
  runSteps(covers, status, {
      {"/rpc/Cover.GetStatus?id=0", 200, [](const json& r, const json& s) {
         EXPECT_EQ(r["state"], "stopped");
         EXPECT_EQ(r["current_pos"], 30);
         EXPECT_EQ(r["pos_control"], true);
         // The timeout belongs to a move, so a cover at rest must leave the member out.
         EXPECT_FALSE(r.contains("move_timeout"));
         EXPECT_EQ(s["cover:1"]["pos_control"], false);
         // The uncalibrated cover leaves its position out yet still reports "closed", the end it
         // was configured to stand at.
         EXPECT_FALSE(s["cover:1"].contains("current_pos"));
         EXPECT_EQ(s["cover:1"]["state"], "closed");
       }},
      {"/rpc/Cover.GoToPosition?id=0&pos=90", 200, [](const json& r, const json& s) {
         // A successful command answers with JSON null, so its effect can only be seen in the
         // status read afterwards.
         EXPECT_TRUE(r.is_null());
         const json& cover = s["cover:0"];
         EXPECT_EQ(cover["state"], "opening");
         EXPECT_EQ(cover["target_pos"], 90);
         EXPECT_EQ(cover["apower"], 110.0);
         // The move from 30 to 90 is 60 of 100 steps at 6 seconds for the full run: 0.6 * 6 = 3.6.
         // The value covers the whole move; a countdown would already be below 3.6 when the status
         // is read.
         EXPECT_DOUBLE_EQ(cover["move_timeout"].get<double>(), 3.6);
         EXPECT_TRUE(cover.contains("move_started_at"));
         EXPECT_EQ(cover["last_direction"], "open");
       }},
      {"/rpc/Cover.Stop?id=0", 200, [](const json&, const json& s) {
         EXPECT_EQ(s["cover:0"]["state"], "stopped");
         // Stopping ends the move to 90, so its target must go too and not linger in a status that
         // says "stopped".
         EXPECT_FALSE(s["cover:0"].contains("target_pos"));
         EXPECT_EQ(s["cover:0"]["apower"], 0.0);
       }},
      {"/rpc/Cover.Close?id=1", 200, [](const json&, const json&) {}},
      {"/rpc/Cover.Open?id=1", 200, [](const json&, const json& s) {
         EXPECT_EQ(s["cover:1"]["state"], "opening");
         // An uncalibrated cover opens without a target position, unlike cover 0 above, where the
         // target was 90.
         EXPECT_FALSE(s["cover:1"].contains("target_pos"));
       }},
      {"/rpc/Cover.GoToPosition?id=1&pos=50", 500,
       [](const json& r, const json&) { EXPECT_EQ(r["code"], -109); }},
      {"/rpc/Cover.GoToPosition?id=0&pos=101", 500,
       [](const json& r, const json&) { EXPECT_EQ(r["code"], -103); }},
      {"/rpc/Cover.GoToPosition?id=0", 500,
       [](const json& r, const json&) { EXPECT_EQ(r["code"], -103); }},
      {"/rpc/Cover.Open?id=2", 500, [](const json& r, const json&) { EXPECT_EQ(r["code"], -105); }},
      {"/rpc/Cover.Open", 500, [](const json& r, const json&) { EXPECT_EQ(r["code"], -103); }},
      {"/rpc/Light.Set?id=0&on=true", 404, [](const json&, const json&) {}},
  });

  SimulatedDevice dimmer(specFrom(R"({"ip": "10.77.0.43", "gen": 2, "model": "SNDM-0013US",
      "mac": "80646FE24343", "lights": [{"on": true, "brightness": 60, "power": 21.5}]})"));
  // The rows build on each other: the light is turned off and dimmed to 20, toggled on, and then
  // must stay on at 20 through the refused brightness of 101 and the refused "maybe". A Set with
  // neither `on` nor `brightness` is refused as well.
  runSteps(dimmer, status, {
      {"/rpc/Light.GetStatus?id=0", 200, [](const json& r, const json&) {
         EXPECT_EQ(r["output"], true);
         EXPECT_EQ(r["brightness"], 60);
         EXPECT_EQ(r["apower"], 21.5);
       }},
      {"/rpc/Light.Set?id=0&on=false&brightness=20", 200, [](const json&, const json& s) {
         EXPECT_EQ(s["light:0"]["output"], false);
         // The new brightness is stored although the same request turns the light off, and it is
         // still there after the toggle in the next row.
         EXPECT_EQ(s["light:0"]["brightness"], 20);
         EXPECT_EQ(s["light:0"]["apower"], 0.0);
       }},
      {"/rpc/Light.Toggle?id=0", 200,
       [](const json&, const json& s) { EXPECT_EQ(s["light:0"]["output"], true); }},
      {"/rpc/Light.Set?id=0&brightness=101", 500,
       [](const json&, const json& s) { EXPECT_EQ(s["light:0"]["brightness"], 20); }},
      {"/rpc/Light.Set?id=0&on=maybe", 500,
       [](const json&, const json& s) { EXPECT_EQ(s["light:0"]["output"], true); }},
      {"/rpc/Light.Set?id=0", 500, [](const json&, const json&) {}},
      {"/rpc/Light.Toggle?id=1", 500,
       [](const json& r, const json&) { EXPECT_EQ(r["code"], -105); }},
      {"/rpc/Cover.Open?id=0", 404, [](const json&, const json&) {}},
  });
}

TEST(DevsimRpcParts, StatusReportsSwitchPowerAndMeters) {
  SimulatedDevice pro(specFrom(R"({"ip": "10.77.0.46", "gen": 2, "model": "SPSW-104PE16EU",
      "mac": "30C6F7214646", "switches": [true, false], "power": [1250.0, 40.0],
      "meters": {"em": [[812.4, 230.1, 1520.0]], "em1": [310.0, 45.5], "pm1": [62.0]}})"));
  EXPECT_EQ(answerJson(pro, "/shelly")["app"], "Pro4PM");
  const json status = answerJson(pro, "/rpc/Shelly.GetStatus");
  EXPECT_EQ(status["switch:0"]["apower"], 1250.0);
  // Switch 1 is off, so its configured 40 is held back until it is turned on at the end of this
  // test.
  EXPECT_EQ(status["switch:1"]["apower"], 0.0);
  EXPECT_EQ(status["em:0"]["a_act_power"], 812.4);
  EXPECT_EQ(status["em:0"]["c_act_power"], 1520.0);
  // The total is the sum of the three phases: 812.4 + 230.1 + 1520.0 = 2562.5. The small tolerance
  // is there because these decimals aren't exact in binary.
  EXPECT_NEAR(status["em:0"]["total_act_power"].get<double>(), 2562.5, 1e-9);
  // A list of several values becomes one numbered component for each: em1:0 takes 310.0 and em1:1
  // takes 45.5.
  EXPECT_EQ(status["em1:0"]["act_power"], 310.0);
  EXPECT_EQ(status["em1:1"]["act_power"], 45.5);
  EXPECT_EQ(status["pm1:0"]["apower"], 62.0);
  EXPECT_EQ(pro.answer("/rpc/Switch.Set?id=1&on=true").status, 200u);
  EXPECT_EQ(answerJson(pro, "/rpc/Shelly.GetStatus")["switch:1"]["apower"], 40.0);
}

TEST(DevsimCover, MovesOverTimeToItsEnd) {
  // A full run of a second and a half: the moves end soon, and a read right after a command still
  // finds them under way.
  SimulatedDevice covers(specFrom(R"({"ip": "10.77.0.40", "gen": 2, "model": "SNSW-102P16EU",
      "mac": "C049EF8A4040", "covers": [{"position": 0, "secondsFull": 1.5}]})"));
  ASSERT_EQ(covers.answer("/rpc/Cover.Open?id=0").status, 200u);
  const json moving = answerJson(covers, "/rpc/Cover.GetStatus?id=0");
  EXPECT_EQ(moving["state"], "opening");
  // The position is worked out while the cover moves, so just after the command it must not have
  // jumped to the end.
  EXPECT_LT(moving["current_pos"].get<int>(), 100);

  // Waits for any state other than "opening" rather than for "open", so a move that ends in a
  // wrong state is reported at once and not after the full limit.
  const json opened = waitForStatus(covers, "/rpc/Cover.GetStatus?id=0",
                                    [](const json& s) { return s["state"] != "opening"; });
  EXPECT_EQ(opened["state"], "open");
  EXPECT_EQ(opened["current_pos"], 100);
  EXPECT_EQ(opened["apower"], 0.0);
  EXPECT_FALSE(opened.contains("move_timeout"));

  // From 100 down to 40 is 60% of the run, about 0.9 seconds.
  ASSERT_EQ(covers.answer("/rpc/Cover.GoToPosition?id=0&pos=40").status, 200u);
  const json stopped = waitForStatus(covers, "/rpc/Cover.GetStatus?id=0",
                                     [](const json& s) { return s["state"] != "closing"; });
  // A move that ends part way reports "stopped", not "closed"; only last_direction still tells
  // which way it went.
  EXPECT_EQ(stopped["state"], "stopped");
  EXPECT_EQ(stopped["current_pos"], 40);
  EXPECT_EQ(stopped["last_direction"], "close");

  SimulatedDevice roller(specFrom(R"({"ip": "10.77.0.41", "gen": 1, "model": "SHSW-25",
      "mac": "E8DB84D44141", "mode": "roller", "switches": [false, false],
      "covers": [{"position": 100, "secondsFull": 1.5}]})"));
  ASSERT_EQ(roller.answer("/roller/0?go=close").status, 200u);
  const json closed = waitForStatus(roller, "/status", [](const json& s) {
    return s["rollers"][0]["state"] != "close";
  });
  // The first generation has no word for a closed roller: it reports "stop" at the end of its run,
  // and only the position of 0 shows that it is shut.
  EXPECT_EQ(closed["rollers"][0]["state"], "stop");
  EXPECT_EQ(closed["rollers"][0]["current_pos"], 0);
}

TEST(DevsimControl, MovesCoversSetsLightsChangesModeAndResets) {
  Devices devices;
  devices.push_back(std::make_unique<SimulatedDevice>(specFrom(GEN1_ROLLER)));
  devices.push_back(std::make_unique<SimulatedDevice>(specFrom(
      R"({"ip": "10.77.0.43", "gen": 2, "model": "SNDM-0013US", "mac": "80646FE24343",
          "lights": [{"on": false, "brightness": 60}]})")));
  devices.push_back(std::make_unique<SimulatedDevice>(specFrom(
      R"({"ip": "10.77.0.12", "gen": 1, "model": "SHSW-25", "mac": "E8DB84D43312",
          "mode": "relay", "switches": [false, true]})")));
  // These refer to the devices themselves, which the unique pointers own, and the indexes follow
  // the order of the push_back calls above.
  SimulatedDevice& roller = *devices[0];
  SimulatedDevice& dimmer = *devices[1];
  SimulatedDevice& relays = *devices[2];

  struct ControlStep {
    const char* method;
    const char* target;
    const char* body;
    unsigned status;
  };
  // The rows share the devices and run in order. The move to 20 replaces the close before it, and
  // the refused "up" and 101 must leave it running. The relay device has no cover until its mode
  // row, so the request for one comes first and answers 404. The dimmer can't change its mode at
  // all.
  const ControlStep steps[] = {
      {"POST", "/devices/E8DB84D44141/covers/0", R"({"go":"close"})", 200},
      {"POST", "/devices/E8DB84D44141/covers/0", R"({"position":20})", 200},
      {"POST", "/devices/E8DB84D44141/covers/0", R"({"go":"up"})", 400},
      {"POST", "/devices/E8DB84D44141/covers/0", R"({"position":101})", 400},
      {"POST", "/devices/E8DB84D44141/covers/3", R"({"go":"stop"})", 404},
      {"POST", "/devices/80646FE24343/lights/0", R"({"on":true,"brightness":15})", 200},
      {"POST", "/devices/80646FE24343/lights/0", R"({"brightness":"dim"})", 400},
      {"POST", "/devices/80646FE24343/lights/1", R"({"on":true})", 404},
      {"POST", "/devices/E8DB84D43312/covers/0", R"({"go":"open"})", 404},
      {"PUT", "/devices/E8DB84D43312/mode", R"({"mode":"roller"})", 200},
      {"PUT", "/devices/E8DB84D43312/mode", R"({"mode":"blinds"})", 400},
      {"PUT", "/devices/80646FE24343/mode", R"({"mode":"roller"})", 400},
  };
  for (const auto& [method, target, body, status] : steps) {
    SCOPED_TRACE(std::string{method} + " " + target + " " + body);
    EXPECT_EQ(handleControl(devices, method, target, body).status, status);
  }
  const json described = parse(handleControl(devices, "GET", "/devices/E8DB84D44141", "").body);
  // Closing from about 70 to 20 at 8 seconds for a full run takes some 4 seconds, so the roller is
  // still under way here. The control description says "closing" where the device's own status
  // says "close".
  EXPECT_EQ(described["covers"][0]["motion"], "closing");
  EXPECT_EQ(described["covers"][0]["target"], 20);
  EXPECT_EQ(described["mode"], "roller");
  EXPECT_EQ(answerJson(roller, "/status")["rollers"][0]["state"], "close");
  // The change is checked both in the device's state and in the reply it gives its own clients,
  // since both have to follow a control request.
  EXPECT_EQ(dimmer.state().lights[0].on, true);
  EXPECT_EQ(answerJson(dimmer, "/rpc/Shelly.GetStatus")["light:0"]["brightness"], 15);
  // The relay device now drives a roller, and its relays are off and cannot be switched.
  const json changed = answerJson(relays, "/status");
  EXPECT_EQ(changed["mode"], "roller");
  // This device was configured without covers; changing the mode is what gives it one roller.
  EXPECT_EQ(changed["rollers"].size(), 1u);
  EXPECT_EQ(changed["relays"][1]["ison"], false);
  EXPECT_EQ(relays.answer("/relay/1?turn=on").status, 400u);
  EXPECT_EQ(relays.answer("/roller/0?go=open").status, 200u);

  // The reset has to undo what the control requests did as well as the roller move just started
  // through the device's own request.
  EXPECT_EQ(handleControl(devices, "POST", "/reset", "").status, 200u);
  EXPECT_EQ(answerJson(roller, "/status")["rollers"][0]["current_pos"], 70);
  EXPECT_EQ(answerJson(roller, "/status")["rollers"][0]["state"], "stop");
  EXPECT_EQ(dimmer.state().lights[0].on, false);
  EXPECT_EQ(answerJson(relays, "/status")["mode"], "relay");
  // Relay 1 was turned off by the mode change, so getting true back shows that the configured
  // values were restored and not merely the mode.
  EXPECT_EQ(relays.switches(), (std::vector<bool>{false, true}));
  EXPECT_EQ(relays.answer("/roller/0?go=open").status, 404u);
}

}  // namespace
}  // namespace velmora::devsim
