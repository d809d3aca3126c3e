#include "core/device/parse_status.hpp"

#include <gtest/gtest.h>

namespace velmora::device {
namespace {

struct Case {
  const char* reply;
  DeviceStatus expected;
};

void expectStatuses(double generation, const std::vector<Case>& cases) {
  for (const auto& [reply, expected] : cases) {
    SCOPED_TRACE(reply);
    EXPECT_EQ(parseStatus(generation, nlohmann::json::parse(reply)), expected);
  }
}

TEST(ParseStatus, FirstGeneration) {
  expectStatuses(
      1,
      {
          {R"({"relays":[{"ison":true},{"ison":false}]})", {{{0, true}, {1, false}}, {}}},
          {R"({"mode":"roller","relays":[{"ison":true},{"ison":false}]})", {{}, {"roller"}}},
          {R"({"mode":"roller","rollers":[{}]})", {{}, {"roller"}}},
          {R"({"mode":"relay","relays":[{"ison":true}],"emeters":[{"power":0}],"lights":[]})",
           {{{0, true}}, {"emeter"}}},
          {R"({"relays":[{"ison":true},{},{"ison":false}]})", {{{0, true}, {2, false}}, {}}},
          {R"({"relays":[{"ison":"true"},null,[true],{"ison":1},{"ison":true}]})",
           {{{4, true}}, {}}},
          {R"({"relays":{"0":{"ison":true}}})", {}},
          {R"({"relays":"on","mode":["roller"]})", {}},
          {R"({"lights":[{}],"rollers":[{}],"emeters":[{}]})", {{}, {"emeter", "light", "roller"}}},
          {R"({"lights":{"0":{}},"emeters":"x","rollers":null})", {}},
          // A later-generation layout read with the first generation's rules yields nothing.
          {R"({"switch:0":{"output":true}})", {}},
          {"{}", {}},
      });
}

TEST(ParseStatus, LaterGenerations) {
  expectStatuses(
      2,
      {
          {R"({"switch:1":{"output":false},"switch:0":{"output":true},"input:0":{"state":false},
           "sys":{"mac":"01"},"wifi":{}})",
           {{{0, true}, {1, false}}, {}}},
          {R"({"cover:0":{},"temperature:0":{},"temperature:1":{}})",
           {{}, {"cover", "temperature"}}},
          {R"({"switch:0":{"output":true},"switch:1":{"apower":3}})", {{{0, true}}, {"switch"}}},
          {R"({"switch:0":{"output":"on"},"switch:1":[true],"switch:2":null})", {{}, {"switch"}}},
          {R"({"Switch:0":{"output":true},"switch":{"output":true},"switch:x":{"output":true},
           "switch:0:1":{"output":true},"switch:-1":{"output":true},"switch: 1":{"output":true},
           "0switch:1":{},"sw-itch:1":{},":1":{},"switch:":{},"cover:1a":{}})",
           {}},
          {R"({"switch:10":{"output":true},"switch:007":{"output":false},"em1_data:0":{},
           "pm1:0":{},"script:1":{}})",
           {{{7, false}, {10, true}}, {"em1_data", "pm1"}}},
          // An instance number beyond the integer range cannot name a channel and is ignored.
          {R"({"switch:2147483647":{"output":true},"switch:2147483648":{"output":true},
           "switch:99999999999999999999999":{"output":true},"cover:99999999999999999999":{}})",
           {{{2147483647, true}}, {}}},
          // A first-generation layout read with the later rules yields nothing.
          {R"({"relays":[{"ison":true}],"mode":"roller","lights":[{}]})", {}},
      });
}

TEST(ParseStatus, GenerationOneAloneSelectsTheFirstGenerationRules) {
  const auto reply =
      nlohmann::json::parse(R"({"relays":[{"ison":true}],"switch:0":{"output":false}})");
  EXPECT_EQ(parseStatus(1, reply), (DeviceStatus{{{0, true}}, {}}));
  for (const double generation : {0.0, 1.5, 2.0, 3.0, -1.0}) {
    SCOPED_TRACE(generation);
    EXPECT_EQ(parseStatus(generation, reply), (DeviceStatus{{{0, false}}, {}}));
  }
}

TEST(ParseStatus, RefusesValuesThatAreNotObjects) {
  for (const char* reply : {"null", "[]", R"([{"relays":[]}])", R"("status")", "0", "false"}) {
    SCOPED_TRACE(reply);
    EXPECT_EQ(parseStatus(1, nlohmann::json::parse(reply)), std::nullopt);
    EXPECT_EQ(parseStatus(2, nlohmann::json::parse(reply)), std::nullopt);
  }
  EXPECT_EQ(parseStatus(2, nlohmann::json()), std::nullopt);
}

}  // namespace
}  // namespace velmora::device
