// The simulated devices' answers, fault shaping and control requests, without sockets.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "devsim/control_api.hpp"
#include "devsim/household.hpp"
#include "devsim/simulated_device.hpp"

namespace velmora::devsim {
namespace {

using nlohmann::json;

// Builds simulated devices from JSON descriptions and calls them directly: a target goes in as
// text, and a reply with status, headers and body comes back. Text that is not JSON becomes a
// discarded value instead of an exception, so a broken body can be checked like any other. The
// step tables each run on a single device, so a row starts from the state the rows above it left,
// and their order matters. Control requests act on the same device objects, which lets a test
// change a device from outside and then look at it.
json parse(const std::string& text) { return json::parse(text, nullptr, false); }

// The device is wrapped in a household of one, so it passes the same checks as a real description.
// A refused one is recorded as a failure and replaced by an empty spec, so the test goes on.
DeviceSpec specFrom(const char* text) {
  auto household = parseHousehold(json{{"devices", json::array({parse(text)})}});
  EXPECT_TRUE(household) << household.error;
  return household ? household.value->devices.front() : DeviceSpec{};
}

// Only the body is kept; where the status matters, answer is called directly.
json answerJson(SimulatedDevice& device, const std::string& target) {
  return parse(device.answer(target).body);
}

TEST(DevsimHousehold, RefusesBrokenDescriptionsWithAReason) {
  struct Case {
    const char* text;
    const char* reason;
  };
  // The reason is a fragment to look for in the message, not the whole of it. Two rows depend on
  // reading the values strictly: 010 is refused for its leading zero, and the generation "2"
  // because it is text. In the repeated MAC the spellings differ, a4-cf-12-00-00-01 and
  // A4CF12000001, so they have to be brought to one form before they are compared. The message
  // counts devices from one.
  const Case cases[] = {
      {R"([])", "array \"devices\""},
      {R"({"devices": [{"ip": "10.77.0.300", "gen": 1, "model": "SHSW-1", "mac": "A4CF12000001"}]})",
       "dotted IPv4"},
      {R"({"devices": [{"ip": "010.77.0.3", "gen": 1, "model": "SHSW-1", "mac": "A4CF12000001"}]})",
       "dotted IPv4"},
      {R"({"devices": [{"ip": "10.77.0.3", "gen": 1, "model": "SHSW-1", "mac": "12:34"}]})",
       "twelve hexadecimal"},
      {R"({"devices": [{"ip": "10.77.0.3", "gen": "2", "model": "X", "mac": "A4CF12000001"}]})",
       "positive number"},
      {R"({"devices": [{"ip": "10.77.0.3", "gen": 1, "model": "", "mac": "A4CF12000001"}]})",
       "\"model\""},
      {R"({"devices": [{"ip": "10.77.0.3", "gen": 1, "model": "X", "mac": "A4CF12000001", "colour": 1}]})",
       "\"colour\" is not a known member"},
      {R"({"devices": [{"ip": "10.77.0.3", "gen": 1, "model": "X", "mac": "A4CF12000001", "parts": {"cover": 1}}]})",
       "light, roller or emeter"},
      {R"({"devices": [{"ip": "10.77.0.3", "gen": 2, "model": "X", "mac": "A4CF12000001", "parts": {"switch": 1}}]})",
       "other than switch"},
      {R"({"devices": [{"ip": "10.77.0.3", "gen": 2, "model": "X", "mac": "A4CF12000001", "parts": {"cover": 99999999999}}]})",
       "from 1 to 16"},
      {R"({"devices": [{"ip": "10.77.0.3", "gen": 2, "model": "X", "mac": "A4CF12000001", "mode": "roller"}]})",
       "first-generation"},
      {R"({"devices": [{"ip": "10.77.0.3", "gen": 2, "model": "X", "mac": "A4CF12000001", "faults": [{"kind": "melt"}]}]})",
       "unknown fault kind"},
      {R"({"devices": [{"ip": "10.77.0.3", "gen": 2, "model": "X", "mac": "A4CF12000001", "faults": [{"kind": "status"}]}]})",
       "needs \"status\""},
      {R"({"devices": [{"ip": "10.77.0.3", "gen": 2, "model": "X", "mac": "A4CF12000001", "faults": [{"kind": "status", "status": 600}]}]})",
       "from 100 to 599"},
      {R"({"devices": [{"ip": "10.77.0.3", "gen": 2, "model": "X", "mac": "A4CF12000001", "faults": [{"kind": "noReply", "ms": 5}]}]})",
       "unknown member \"ms\""},
      {R"({"devices": [{"ip": "10.77.0.3", "gen": 1, "model": "X", "mac": "a4-cf-12-00-00-01"},
                       {"ip": "10.77.0.4", "gen": 1, "model": "X", "mac": "A4CF12000001"}]})",
       "device 2: repeats MAC"},
      {R"({"devices": [{"ip": "10.77.0.3", "gen": 1, "model": "X", "mac": "A4CF12000001"},
                       {"ip": "10.77.0.3", "gen": 1, "model": "X", "mac": "A4CF12000002"}]})",
       "repeats address"},
  };
  for (const auto& [text, reason] : cases) {
    SCOPED_TRACE(text);
    // The texts are all valid JSON, so a refusal comes from the rules for households and not from
    // the JSON parser.
    const auto result = parseHousehold(parse(text));
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find(reason), std::string::npos) << result.error;
  }
}

TEST(DevsimHousehold, ShippedHouseholdsLoad) {
  const auto mixed = loadHouseholdFile(VELMORA_HOUSEHOLDS_DIR "/mixed.json");
  ASSERT_TRUE(mixed) << mixed.error;
  // A set of bool holds two entries only if both a first-generation and a later device were seen.
  std::set<bool> generations;
  for (const auto& device : mixed.value->devices) generations.insert(device.firstGeneration());
  EXPECT_GE(mixed.value->devices.size(), 12u);
  EXPECT_EQ(generations.size(), 2u);

  // The fault zoo holds every kind of fault.
  const auto zoo = loadHouseholdFile(VELMORA_HOUSEHOLDS_DIR "/fault_zoo.json");
  ASSERT_TRUE(zoo) << zoo.error;
  // Repeated kinds fall together, so the size counts different kinds and not faults.
  std::set<std::string_view> kinds;
  for (const auto& device : zoo.value->devices) {
    for (const auto& fault : device.faults) kinds.insert(faultKindName(fault.kind));
  }
  EXPECT_EQ(kinds.size(), 12u);
}

TEST(DevsimFault, DefaultsPathsAndRoundTrip) {
  // Only the kind is given. The path becomes "*", which covers every request, and the size 8388608
  // bytes, which is 8 * 1024 * 1024. Members that belong to other kinds are not written.
  const auto fault = parseFault(parse(R"({"kind": "oversized"})"));
  ASSERT_TRUE(fault) << fault.error;
  EXPECT_EQ(toJson(*fault.value), parse(R"({"kind": "oversized", "path": "*", "bytes": 8388608})"));

  struct Case {
    const char* path;
    const char* requested;
    bool applies;
  };
  const Case cases[] = {
      {"*", "/anything", true},       {"/status", "/status", true},
      {"/status", "/status2", false}, {"/relay/*", "/relay/0", true},
      {"/relay/*", "/rel", false},    {"/rpc/Switch.*", "/rpc/Switch.Set", true},
  };
  for (const auto& [path, requested, applies] : cases) {
    SCOPED_TRACE(std::string{path} + " " + requested);
    // The kind is the same for each row, so the path alone decides the result.
    Fault probe{FaultKind::hangUp, path};
    EXPECT_EQ(appliesTo(probe, requested), applies);
  }
}

TEST(DevsimFault, ShapedBodiesStayValidJsonAroundTheRealReply) {
  const Reply normal = jsonReply({{"mac", "A4CF12000001"}, {"type", "SHSW-1"}});
  // The values go by position: the fourth is the HTTP status, the fifth the body size and the
  // sixth the nesting depth.
  const Reply big = shapeReply(Fault{FaultKind::oversized, "*", 0, 0, 100000}, normal);
  // A lower bound, because the real members stay in the body beside the filling.
  EXPECT_GE(big.body.size(), 100000u);
  EXPECT_EQ(parse(big.body).value("mac", ""), "A4CF12000001");

  const Reply deep = shapeReply(Fault{FaultKind::deepNesting, "*", 0, 0, 0, 500}, normal);
  const json nested = parse(deep.body);
  ASSERT_TRUE(nested.is_object());
  EXPECT_EQ(nested.value("type", ""), "SHSW-1");
  // The brackets have to stand in one unbroken run of 500, inside an object that still holds the
  // real members.
  EXPECT_NE(deep.body.find(std::string(500, '[')), std::string::npos);

  const json wrapped = parse(shapeReply(Fault{FaultKind::jsonArray}, normal).body);
  ASSERT_TRUE(wrapped.is_array());
  EXPECT_EQ(wrapped.at(0).value("mac", ""), "A4CF12000001");

  EXPECT_TRUE(parse(shapeReply(Fault{FaultKind::notJson}, normal).body).is_discarded());
  EXPECT_EQ(shapeReply(Fault{FaultKind::status, "*", 0, 403}, normal).status, 403u);
}

TEST(DevsimGen1, SwitchesAndReportsRelays) {
  SimulatedDevice device(specFrom(
      R"({"ip": "10.77.0.12", "gen": 1, "model": "SHSW-25", "mac": "E8DB84D43312",
          "mode": "relay", "switches": [false, true], "parts": {"emeter": 1}})"));
  const json shelly = answerJson(device, "/shelly");
  EXPECT_EQ(shelly["type"], "SHSW-25");
  // A first-generation reply carries its model under "type" and has no "gen" at all; the later
  // ones below do have it.
  EXPECT_FALSE(shelly.contains("gen"));

  struct Step {
    const char* target;
    unsigned status;
    bool relay0;
    bool relay1;
  };
  // From off and on, the first three rows give on and on, on and off, then on and on again. The
  // last three are refused and change nothing: an unknown turn on a relay that exists gives 400,
  // while a relay number that is too high or not a number gives 404.
  const Step steps[] = {
      {"/relay/0?turn=on", 200, true, true},     {"/relay/1?turn=off", 200, true, false},
      {"/relay/1?turn=toggle", 200, true, true}, {"/relay/0?turn=sideways", 400, true, true},
      {"/relay/2?turn=on", 404, true, true},     {"/relay/x?turn=on", 404, true, true},
  };
  for (const auto& [target, status, relay0, relay1] : steps) {
    SCOPED_TRACE(target);
    EXPECT_EQ(device.answer(target).status, status);
    // Read back after every step, refused ones too, so that a change made despite an error would
    // show.
    const json relays = answerJson(device, "/status")["relays"];
    EXPECT_EQ(relays[0]["ison"], relay0);
    EXPECT_EQ(relays[1]["ison"], relay1);
  }
  EXPECT_EQ(answerJson(device, "/status")["emeters"].size(), 1u);
  EXPECT_EQ(device.answer("/settings").status, 404u);
}

TEST(DevsimGen1, RollerModeAndPassword) {
  SimulatedDevice roller(specFrom(R"({"ip": "10.77.0.13", "gen": 1, "model": "SHSW-25",
      "mac": "E8DB84D44413", "mode": "roller", "switches": [false, false]})"));
  // Two switches are described, but in roller mode they appear as one roller.
  const json status = answerJson(roller, "/status");
  EXPECT_EQ(status["mode"], "roller");
  EXPECT_EQ(status["rollers"].size(), 1u);
  // The relay path gives 400 here, not 404, and the switches keep their state.
  EXPECT_EQ(roller.answer("/relay/0?turn=on").status, 400u);
  EXPECT_EQ(roller.switches(), (std::vector<bool>{false, false}));

  SimulatedDevice locked(specFrom(R"({"ip": "10.77.0.16", "gen": 1, "model": "SHSW-1",
      "mac": "A4CF12F3D116", "auth": true, "switches": [true]})"));
  // The identity reply is open without a password and says that one is needed.
  EXPECT_EQ(answerJson(locked, "/shelly")["auth"], true);
  // The unknown path also gets 401 and not 404, so the password is asked for before the path is
  // looked at.
  for (const char* target : {"/status", "/relay/0?turn=off", "/nothing"}) {
    SCOPED_TRACE(target);
    const Reply refused = locked.answer(target);
    EXPECT_EQ(refused.status, 401u);
    // Fatal, since the first header is read next.
    ASSERT_EQ(refused.headers.size(), 1u);
    EXPECT_EQ(refused.headers[0].first, "WWW-Authenticate");
  }
  EXPECT_EQ(locked.switches(), std::vector<bool>{true});
}

TEST(DevsimRpc, SwitchesAndReportsComponents) {
  SimulatedDevice device(specFrom(R"({"ip": "10.77.0.26", "gen": 3, "model": "S3SW-002P16EU",
      "mac": "34:cd:b0:7d:26:26", "name": "Pool", "switches": [false, false],
      "parts": {"input": 2, "cover": 1}})"));
  const json shelly = answerJson(device, "/shelly");
  // Written as 3, not 3.0, as real devices do.
  EXPECT_NE(shelly.dump().find("\"gen\":3,"), std::string::npos);
  // The description has the MAC in lower case with colons; the reply gives it in capitals without
  // them.
  EXPECT_EQ(shelly["mac"], "34CDB07D2626");
  EXPECT_EQ(shelly["name"], "Pool");

  struct Step {
    const char* target;
    unsigned status;
    bool output0;
    bool output1;
  };
  // From off and off, the first three rows give off and on, on and on, then off and on. The other
  // four are refused and leave that as it is. A known method with a missing or wrong parameter
  // gives 500, an unknown method 404. Cover.Open is such a method even though the status lists
  // cover:0, which comes from the described parts.
  const Step steps[] = {
      {"/rpc/Switch.Set?id=1&on=true", 200, false, true},
      {"/rpc/Switch.Toggle?id=0", 200, true, true},
      {"/rpc/Switch.Set?id=0&on=false", 200, false, true},
      {"/rpc/Switch.Set?id=0&on=maybe", 500, false, true},
      {"/rpc/Switch.Set?id=2&on=true", 500, false, true},
      {"/rpc/Switch.Toggle", 500, false, true},
      {"/rpc/Cover.Open?id=0", 404, false, true},
  };
  for (const auto& [target, status, output0, output1] : steps) {
    SCOPED_TRACE(target);
    EXPECT_EQ(device.answer(target).status, status);
    const json reply = answerJson(device, "/rpc/Shelly.GetStatus");
    EXPECT_EQ(reply["switch:0"]["output"], output0);
    EXPECT_EQ(reply["switch:1"]["output"], output1);
    // Two inputs are described and numbered from zero, so input:1 is the last of them.
    EXPECT_TRUE(reply.contains("input:1"));
    EXPECT_TRUE(reply.contains("cover:0"));
  }
}

TEST(DevsimRpc, FractionalGenerationAndPassword) {
  SimulatedDevice device(specFrom(R"({"ip": "10.77.0.30", "gen": 2.5, "model": "SNSW-001P16EU",
      "mac": "A8032AB12430", "auth": true, "switches": [true]})"));
  const json shelly = answerJson(device, "/shelly");
  // The generation is kept as a fraction and not cut to 2.
  EXPECT_DOUBLE_EQ(shelly["gen"].get<double>(), 2.5);
  // A device without a name reports null; the member is not left out.
  EXPECT_TRUE(shelly["name"].is_null());
  EXPECT_EQ(shelly["auth_en"], true);
  // The refused command must leave the switch on, which the next line checks.
  EXPECT_EQ(device.answer("/rpc/Switch.Set?id=0&on=false").status, 401u);
  EXPECT_EQ(device.switches(), std::vector<bool>{true});
}

TEST(DevsimControl, ChangesFaultsAndSwitchesAndResets) {
  Devices devices;
  devices.push_back(std::make_unique<SimulatedDevice>(specFrom(
      R"({"ip": "10.77.0.20", "gen": 2, "model": "SNSW-001X16EU", "mac": "A8032AB12020",
          "switches": [false], "faults": [{"kind": "hangUp", "path": "/status"}]})")));
  // The vector owns the device through a pointer, and the reference stays valid as long as that
  // entry is kept. The control requests below have to act on this same object for the checks to
  // see them.
  SimulatedDevice& device = *devices.front();

  struct Step {
    const char* method;
    const char* target;
    const char* body;
    unsigned status;
  };
  // The MAC is accepted with colons in lower case as well as in its plain form. A body that is not
  // JSON, names an unknown fault or has the wrong type gives 400. An unknown device, switch or
  // path gives 404, and a known path with the wrong method 405.
  const Step steps[] = {
      {"POST", "/devices/a8:03:2a:b1:20:20/fault", R"({"kind":"status","status":500})", 200},
      {"POST", "/devices/A8032AB12020/fault", R"({"kind":"melt"})", 400},
      {"POST", "/devices/A8032AB12020/fault", "not json", 400},
      {"POST", "/devices/A8032AB12020/switches/0", R"({"on":true})", 200},
      {"POST", "/devices/A8032AB12020/switches/7", R"({"on":true})", 404},
      {"POST", "/devices/A8032AB12020/switches/0", R"({"on":"yes"})", 400},
      {"GET", "/devices/000000000000", "", 404},
      {"DELETE", "/devices", "", 405},
      {"GET", "/elsewhere", "", 404},
  };
  for (const auto& [method, target, body, status] : steps) {
    SCOPED_TRACE(std::string{method} + " " + target);
    EXPECT_EQ(handleControl(devices, method, target, body).status, status);
  }
  // The posted fault named no path, so it covers every request and also wins on "/status" over the
  // hangUp fault from the description.
  EXPECT_EQ(device.faultFor("/shelly")->status, 500u);
  EXPECT_EQ(device.faultFor("/status")->kind, FaultKind::status);
  // Switched on by the one valid switch request; the two refused ones changed nothing.
  EXPECT_EQ(device.switches(), std::vector<bool>{true});

  // Entered by hand, so that the list has known content without a server in front of the device.
  device.record("/shelly");
  EXPECT_EQ(parse(handleControl(devices, "GET", "/devices/A8032AB12020/requests", "").body),
            json::array({"/shelly"}));
  // PUT replaces the whole list, so an empty array removes the described fault too.
  EXPECT_EQ(handleControl(devices, "PUT", "/devices/A8032AB12020/faults", "[]").status, 200u);
  EXPECT_FALSE(device.faultFor("/status"));

  EXPECT_EQ(handleControl(devices, "POST", "/reset", "").status, 200u);
  // The reset goes back to the description: its fault returns although the list had just been
  // emptied, the switch is off again and the recorded requests are gone.
  EXPECT_EQ(device.faultFor("/status")->kind, FaultKind::hangUp);
  EXPECT_EQ(device.switches(), std::vector<bool>{false});
  const json listed = parse(handleControl(devices, "GET", "/devices", "").body);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0]["requests"], 0);
}

}  // namespace
}  // namespace velmora::devsim
