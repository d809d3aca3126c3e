/*
 * Checks how the JSON status of a device becomes a DeviceStatus with channels, names of
 * unsupported components and meters, for both reply layouts. Most tables pair a reply with the
 * whole expected status, built with the small helpers below, and expectStatuses runs them for one
 * generation. The printer header has to be included here, or GoogleTest could not use it to show a
 * mismatch.
 */
#include "core/device/parse_status.hpp"

#include <gtest/gtest.h>

#include "device_status_printer.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora::device {
namespace {

// expected is filled from nested braces in the order channels, unsupported, meters. A shorter list
// such as {{{0, true}}, {}} leaves the meters empty.
struct Case {
  const char* reply;
  DeviceStatus expected;
};

Channel withPower(Channel channel, std::optional<double> power) {
  channel.power = power;
  return channel;
}

// A cover is expected with on set to false in every state, even while it opens or stands open. Its
// state lives in the optional cover member, where nullopt means that the reply gave no known
// state.
Channel cover(int id, std::optional<CoverState> state, std::optional<int> position = {},
              std::optional<double> power = {}) {
  Channel channel(id, false, ChannelKind::Cover);
  channel.cover = state;
  channel.position = position;
  channel.power = power;
  return channel;
}

Channel light(int id, bool on, std::optional<int> brightness, std::optional<double> power = {}) {
  Channel channel(id, on, ChannelKind::Light);
  channel.brightness = brightness;
  channel.power = power;
  return channel;
}

Meter meter(std::string component, int id, std::optional<double> power,
            std::vector<double> phases = {}) {
  Meter reading;
  reading.component = std::move(component);
  reading.id = id;
  reading.power = power;
  reading.phasePowers = std::move(phases);
  return reading;
}

void expectStatuses(double generation, const std::vector<Case>& cases) {
  for (const auto& [reply, expected] : cases) {
    SCOPED_TRACE(reply);
    // parseStatus returns an optional, which is compared with a plain DeviceStatus. An expected {}
    // therefore means that the reply was read and held nothing of use; a refusal would fail here.
    EXPECT_EQ(parseStatus(generation, nlohmann::json::parse(reply)), expected);
  }
}

TEST(ParseStatus, FirstGeneration) {
  // The id of a relay is its place in the array, and an entry that cannot be read still uses up
  // its number: in the third case the fifth entry is the first with a boolean ison, so its id is
  // 4. A container of the wrong type, such as an object for relays, counts as empty.
  expectStatuses(
      1,
      {
          {R"({"relays":[{"ison":true},{"ison":false}]})", {{{0, true}, {1, false}}, {}}},
          {R"({"relays":[{"ison":true},{},{"ison":false}]})", {{{0, true}, {2, false}}, {}}},
          {R"({"relays":[{"ison":"true"},null,[true],{"ison":1},{"ison":true}]})",
           {{{4, true}}, {}}},
          {R"({"relays":{"0":{"ison":true}}})", {}},
          {R"({"relays":"on","mode":["roller"]})", {}},
          {R"({"lights":{"0":{}},"emeters":"x","rollers":null})", {}},
          // A later-generation layout read with the first generation's rules yields nothing.
          {R"({"switch:0":{"output":true}})", {}},
          {"{}", {}},
      });
}

// The mode decides between relays and rollers when a reply has both. Entries of meters are matched
// by index to the relays or lights and become their power, while emeters are listed as meters of
// their own and leave the relay without a power. An emeter whose reading is not valid keeps its
// entry, with no power in it.
TEST(ParseStatus, FirstGenerationPowerCoversLightsAndMeters) {
  // For a cover that reports stop, the position settles the state: 0 gives Closed, 100 gives Open
  // and 40 gives Stopped. With positioning false the 100 is not used, so the state remains
  // Stopped. Brightness is rounded, 99.6 to 100, and values outside the range, such as a position
  // of 150, are left out while the channel itself stays.
  expectStatuses(
      1,
      {
          // Shelly 2.5 in relay mode: each meter measures its relay; a meter that says its
          // reading is not valid gives none.
          {R"({"mode":"relay","relays":[{"ison":true},{"ison":false}],
             "meters":[{"power":41.5,"is_valid":true},{"power":3,"is_valid":false}],
             "rollers":[{"state":"stop"}]})",
           {{withPower({0, true}, 41.5), {1, false}}, {}}},
          // Shelly 2.5 in roller mode: the relays drive the cover and are not offered.
          {R"({"mode":"roller","relays":[{"ison":false},{"ison":false}],
             "rollers":[{"state":"stop","power":0,"current_pos":40,"positioning":true,
                         "calibrating":false}],"meters":[{"power":0},{"power":0}]})",
           {{cover(0, CoverState::Stopped, 40, 0.0)}, {}}},
          {R"({"mode":"roller","rollers":[{"state":"open","current_pos":10,"positioning":true}]})",
           {{cover(0, CoverState::Opening, 10)}, {}}},
          {R"({"mode":"roller","rollers":[{"state":"close","current_pos":10,"positioning":true}]})",
           {{cover(0, CoverState::Closing, 10)}, {}}},
          {R"({"mode":"roller","rollers":[{"state":"stop","current_pos":100,"positioning":true}]})",
           {{cover(0, CoverState::Open, 100)}, {}}},
          {R"({"mode":"roller","rollers":[{"state":"stop","current_pos":0,"positioning":true}]})",
           {{cover(0, CoverState::Closed, 0)}, {}}},
          // Not calibrated: the position it reports means nothing.
          {R"({"mode":"roller","rollers":[{"state":"stop","current_pos":100,"positioning":false}]})",
           {{cover(0, CoverState::Stopped)}, {}}},
          {R"({"mode":"roller","rollers":[{"state":"stop","calibrating":true}]})",
           {{cover(0, CoverState::Calibrating)}, {}}},
          {R"({"mode":"roller","rollers":[{"state":7,"current_pos":150,"positioning":true,
             "power":"1"}, 3]})",
           {{cover(0, std::nullopt)}, {}}},
          // RGBW2 in white mode and a dimmer: the meters measure the lights.
          {R"({"lights":[{"ison":true,"brightness":40,"mode":"white"},
                         {"ison":false,"brightness":99.6}],
             "meters":[{"power":7.25},{"power":0}]})",
           {{light(0, true, 40, 7.25), light(1, false, 100, 0.0)}, {}}},
          {R"({"lights":[{"ison":true,"brightness":-1},{"ison":true,"brightness":"50"}]})",
           {{light(0, true, std::nullopt), light(1, true, std::nullopt)}, {}}},
          // Shelly EM: a relay and two energy meters.
          {R"({"relays":[{"ison":false}],"emeters":[{"power":230.5,"is_valid":true},
             {"power":-15,"is_valid":false}]})",
           {{{0, false}}, {}, {meter("emeter", 0, 230.5), meter("emeter", 1, std::nullopt)}}},
      });
}
TEST(ParseStatus, LaterGenerations) {
  // A key counts when it is a component name, a colon and plain digits; other keys are skipped
  // without being reported as unsupported. Channels are expected in order of id, so switch:007
  // gives id 7 ahead of id 10. An unsupported name is listed once without its number, and switch
  // itself lands there when one of its instances has no boolean output, even if another was read.
  // Names such as sys, wifi, input and script are not reported.
  expectStatuses(
      2,
      {
          {R"({"switch:1":{"output":false},"switch:0":{"output":true},"input:0":{"state":false},
           "sys":{"mac":"01"},"wifi":{}})",
           {{{0, true}, {1, false}}, {}}},
          {R"({"cover:0":5,"temperature:0":{},"temperature:1":{}})",
           {{}, {"cover", "temperature"}}},
          {R"({"switch:0":{"output":true},"switch:1":{"apower":3}})", {{{0, true}}, {"switch"}}},
          {R"({"switch:0":{"output":"on"},"switch:1":[true],"switch:2":null})", {{}, {"switch"}}},
          {R"({"Switch:0":{"output":true},"switch":{"output":true},"switch:x":{"output":true},
           "switch:0:1":{"output":true},"switch:-1":{"output":true},"switch: 1":{"output":true},
           "0switch:1":{},"sw-itch:1":{},":1":{},"switch:":{},"cover:1a":{}})",
           {}},
          {R"({"switch:10":{"output":true},"switch:007":{"output":false},"em1_data:0":{},
           "pm1:0":[],"script:1":{}})",
           {{{7, false}, {10, true}}, {"em1_data", "pm1"}}},
          // An instance number beyond the integer range cannot name a channel and is ignored.
          {R"({"switch:2147483647":{"output":true},"switch:2147483648":{"output":true},
           "switch:99999999999999999999999":{"output":true},"cover:99999999999999999999":{"state":"open"}})",
           {{{2147483647, true}}, {}}},
          // A first-generation layout read with the later rules yields nothing.
          {R"({"relays":[{"ison":true}],"mode":"roller","lights":[{}]})", {}},
      });
}

TEST(ParseStatus, LaterGenerationPowerCoversLightsAndMeters) {
  // A position is used when pos_control is absent and dropped when it is false. A light needs a
  // boolean output: with a brightness of 50 alone it is reported as unsupported. For em the total
  // becomes the power and the phases follow in the order a, b, c, here 100.5, -20 and 0 with a
  // total of 80.5. An em1 whose power is text is still listed, without a value.
  expectStatuses(
      2,
      {
          // A four-channel switch with power; kinds come switches first, then covers, lights.
          {R"({"light:0":{"output":true,"brightness":55.4,"apower":7},
             "cover:1":{"state":"closing","current_pos":60,"pos_control":true,"apower":120.5,
                        "move_timeout":12},
             "switch:1":{"output":false,"apower":0},"switch:0":{"output":true,"apower":12.5}})",
           {{withPower({0, true}, 12.5), withPower({1, false}, 0.0),
             [] {
               // The cover helper has no parameter for moveSeconds, so a lambda called on the spot
               // sets it and still yields a single expression for the list.
               auto moving = cover(1, CoverState::Closing, 60, 120.5);
               moving.moveSeconds = 12;
               return moving;
             }(),
             light(0, true, 55, 7.0)},
            {}}},
          {R"({"cover:0":{"state":"open","current_pos":100}})",
           {{cover(0, CoverState::Open, 100)}, {}}},
          // Not calibrated: no position, whatever it says.
          {R"({"cover:0":{"state":"stopped","pos_control":false,"current_pos":20}})",
           {{cover(0, CoverState::Stopped)}, {}}},
          {R"({"cover:0":{"state":"calibrating"},"cover:1":{"state":"closed","current_pos":0}})",
           {{cover(0, CoverState::Calibrating), cover(1, CoverState::Closed, 0)}, {}}},
          // Values of the wrong type or out of range are not read.
          {R"({"cover:0":{"state":"sideways","current_pos":101,"apower":"5","move_timeout":-1},
             "light:0":{"output":false,"brightness":true,"apower":null}})",
           {{cover(0, std::nullopt), light(0, false, std::nullopt)}, {}}},
          {R"({"light:0":{"brightness":50}})", {{}, {"light"}}},
          // Meters: three-phase em, single em1, pm1; their data components stay unsupported.
          {R"({"em:0":{"a_act_power":100.5,"b_act_power":-20,"c_act_power":0,
                       "total_act_power":80.5},
             "em1:1":{"act_power":"x"},"em1:0":{"act_power":230},"pm1:0":{"apower":4.5},
             "emdata:0":{}})",
           {{},
            {"emdata"},
            {meter("em", 0, 80.5, {100.5, -20, 0}), meter("em1", 0, 230),
             meter("em1", 1, std::nullopt), meter("pm1", 0, 4.5)}}},
      });
}

TEST(ParseStatus, GenerationOneAloneSelectsTheFirstGenerationRules) {
  // The reply carries both layouts with opposite values, so the result tells which rules ran:
  // channel 0 on comes from relays, channel 0 off from switch:0. Since 1.5, 0 and -1 must give
  // off, the choice is equality with 1 and not a range.
  const auto reply =
      nlohmann::json::parse(R"({"relays":[{"ison":true}],"switch:0":{"output":false}})");
  EXPECT_EQ(parseStatus(1, reply), (DeviceStatus{{{0, true}}, {}}));
  for (const double generation : {0.0, 1.5, 2.0, 3.0, -1.0}) {
    SCOPED_TRACE(generation);
    EXPECT_EQ(parseStatus(generation, reply), (DeviceStatus{{{0, false}}, {}}));
  }
}

TEST(ParseStatus, RefusesValuesThatAreNotObjects) {
  // A refusal is nullopt and differs from the empty status that an empty object gives. It must not
  // depend on the generation, so both sets of rules are tried.
  for (const char* reply : {"null", "[]", R"([{"relays":[]}])", R"("status")", "0", "false"}) {
    SCOPED_TRACE(reply);
    EXPECT_EQ(parseStatus(1, nlohmann::json::parse(reply)), std::nullopt);
    EXPECT_EQ(parseStatus(2, nlohmann::json::parse(reply)), std::nullopt);
  }
  // A default-constructed json holds null, so it is refused like the parsed null above.
  EXPECT_EQ(parseStatus(2, nlohmann::json()), std::nullopt);
}

}  // namespace
}  // namespace velmora::device
