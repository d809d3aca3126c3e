/*
 * Pins down the JSON documents of the command line, from status and scan to projects and failures.
 * Small builders make a device, its channels and its state; the tests wrap these in reports, pass
 * them to the function for that document and compare the text or single members. Two rules run
 * through the expectations: a member without a value stays in the document as null, and the state
 * shown after a command is the one read from the device, not the one asked for.
 */
#include "cli/json_output.hpp"

#include <gtest/gtest.h>

#include "core/i18n/translator.hpp"

namespace velmora::cli {
namespace {

// Fixed to English, because the expected messages are English text.
const i18n::Translate T = i18n::translatorFor(i18n::Language::En);

device::DiscoveredDevice pump() {
  return {"10.77.0.26",           3,     "S3SW-002P16EU", "34CDB07D2626",
          "Pool pump and filter", false, "1.4.99"};
}

// Sets number, state and kind; power, position and brightness keep no value and come out as null.
device::Channel channel(int id, bool on, device::ChannelKind kind = device::ChannelKind::Switch) {
  device::Channel channel;
  channel.id = id;
  channel.on = on;
  channel.kind = kind;
  return channel;
}

// A state that was read successfully: it has a status, even if that lists no channels, and no
// error.
device::DeviceState known(std::vector<device::Channel> channels,
                          std::vector<std::string> unsupported = {}) {
  return {device::DeviceStatus{std::move(channels), std::move(unsupported), {}}, false,
          std::nullopt, false};
}

// The documents are compared as text: the order of the members is part of the form.
TEST(JsonOutput, StatusDocument) {
  const DeviceReport report{pump(), known({channel(0, true), channel(1, false)}, {"temperature"})};
  // The two-space indent and the newline at the end are part of the comparison. Power is null for
  // both switches because channel() sets none.
  EXPECT_EQ(formatJson(statusJson(report, T)), R"({
  "device": {
    "ip": "10.77.0.26",
    "mac": "34CDB07D2626",
    "model": "S3SW-002P16EU",
    "generation": 3,
    "name": "Pool pump and filter",
    "protected": false,
    "firmware": "1.4.99",
    "status": {
      "channels": [
        {
          "id": 0,
          "on": true,
          "power": null
        },
        {
          "id": 1,
          "on": false,
          "power": null
        }
      ],
      "covers": [],
      "lights": [],
      "meters": [],
      "unsupported": [
        "temperature"
      ]
    },
    "error": null
  }
}
)");
}

TEST(JsonOutput, DeviceFormsForEachState) {
  struct Case {
    const char* name;
    DeviceReport report;
    nlohmann::json status;
    nlohmann::json error;
  };
  // Both failure states have no status but an error with a code. For locked the parameters are
  // empty; for http they carry 503, which also appears in the message.
  auto locked =
      device::DeviceState{std::nullopt, false, device::DeviceStateError{"locked", {}}, true};
  auto http = device::DeviceState{std::nullopt, false,
                                  device::DeviceStateError{"http", {{"status", "503"}}}, false};
  // A device that was not asked gives null for both status and error. One known to have no
  // channels gives five empty lists, so a reader can tell "has none" from "not known".
  const Case cases[] = {
      {"not asked", {pump(), std::nullopt}, nullptr, nullptr},
      {"no channels",
       {pump(), known({})},
       {{"channels", nlohmann::json::array()},
        {"covers", nlohmann::json::array()},
        {"lights", nlohmann::json::array()},
        {"meters", nlohmann::json::array()},
        {"unsupported", nlohmann::json::array()}},
       nullptr},
      {"locked",
       {pump(), locked},
       nullptr,
       {{"code", "locked"},
        {"message",
         "Password protected \u2014 no password is known for it: sign in once in the window and "
         "let it remember the password, or give one with --password-stdin."},
        {"params", nlohmann::json::object()}}},
      {"http",
       {pump(), http},
       nullptr,
       {{"code", "http"},
        {"message", "Device responded with HTTP 503."},
        {"params", {{"status", "503"}}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Parsed back into a plain nlohmann::json, which sorts its members, so their order does not
    // count here. at() throws for an absent member, so a null must really be written.
    const auto document = nlohmann::json::parse(formatJson(deviceJson(c.report, T)));
    EXPECT_EQ(document.at("status"), c.status);
    EXPECT_EQ(document.at("error"), c.error);
  }
}

TEST(JsonOutput, GenerationsStayWholeNumbersWhenTheyAre) {
  auto device = pump();
  // nlohmann writes the double 2.0 with its fraction, so the text 2 needs an integer in the
  // document, while 2.5 stays a double.
  for (const auto& [generation, text] :
       {std::pair{1.0, "1"}, std::pair{2.0, "2"}, std::pair{2.5, "2.5"}, std::pair{0.0, "0"}}) {
    SCOPED_TRACE(text);
    device.generation = generation;
    EXPECT_EQ(deviceJson({device, std::nullopt}, T).at("generation").dump(), text);
  }
}

TEST(JsonOutput, ScanAndSwitchDocuments) {
  const ScanReport scan{net::Ipv4Range{"10.77.0.0", 24},
                        discovery::ScanSettings{std::chrono::milliseconds{300}, 32},
                        {DeviceReport{pump(), std::nullopt}}};
  const auto scanned = scanJson(scan, T);
  EXPECT_EQ(scanned.at("range"), "10.77.0.0/24");
  EXPECT_EQ(scanned.at("timeoutMs"), 300);
  EXPECT_EQ(scanned.at("concurrency"), 32);
  EXPECT_EQ(scanned.at("devices").size(), 1u);
  EXPECT_EQ(scanned.at("devices")[0].at("status"), nullptr);

  const SwitchReport switched{DeviceReport{pump(), known({channel(0, true), channel(1, false)})}, 1,
                              device::SwitchAction::Off};
  // Fourteen characters reach just past the first key, so this checks that device comes first.
  EXPECT_EQ(formatJson(switchJson(switched, T)).substr(0, 14), "{\n  \"device\": ");
  const auto document = switchJson(switched, T);
  EXPECT_EQ(document.at("channel"), 1);
  EXPECT_EQ(document.at("action"), "off");
  EXPECT_EQ(document.at("on"), false);
  // The status names switch 0 only, so for channel 4 there is no state to read back.
  const SwitchReport unnamed{DeviceReport{pump(), known({channel(0, true)})}, 4,
                             device::SwitchAction::On};
  EXPECT_EQ(switchJson(unnamed, T).at("on"), nullptr);
}

// A device with a measuring switch, a cover, a light and a three-phase meter; what a channel does
// not report is null, and whole watts stay whole.
device::DeviceState mixedState() {
  auto measuring = channel(0, true);
  measuring.power = 12.5;
  // The number 0 again: switches, covers and lights are numbered separately, and the kind decides
  // which list a channel goes into.
  auto moving = channel(0, false, device::ChannelKind::Cover);
  moving.power = 120.0;
  moving.cover = device::CoverState::Opening;
  moving.position = 40;
  const auto unknown = channel(1, false, device::ChannelKind::Cover);
  auto dimmed = channel(0, false, device::ChannelKind::Light);
  dimmed.brightness = 70;
  device::DeviceStatus status;
  status.channels = {measuring, moving, unknown, dimmed};
  // em has a total and three phases, pm1 neither, which gives a null power but an empty list of
  // phases.
  status.meters = {{"em", 0, 1234.5, {400.0, 434.5, 400.0}}, {"pm1", 0, std::nullopt, {}}};
  return {std::move(status), false, std::nullopt, false};
}

TEST(JsonOutput, StatusWithCoversLightsPowerAndMeters) {
  const DeviceReport report{pump(), mixedState()};
  EXPECT_EQ(statusJson(report, T).at("device").at("status").dump(),
            R"({"channels":[{"id":0,"on":true,"power":12.5}],)"
            R"("covers":[{"id":0,"state":"opening","position":40,"power":120},)"
            R"({"id":1,"state":null,"position":null,"power":null}],)"
            R"("lights":[{"id":0,"on":false,"brightness":70,"power":null}],)"
            R"("meters":[{"component":"em","id":0,"power":1234.5,"phasePowers":[400,434.5,400]},)"
            R"({"component":"pm1","id":0,"power":null,"phasePowers":[]}],)"
            R"("unsupported":[]})");
}

TEST(JsonOutput, CoverAndLightDocuments) {
  const DeviceReport after{pump(), mixedState()};
  struct Case {
    const char* name;
    JsonDocument document;
    std::string expected;  // the document without its device
  };
  // The status is that of mixedState in each row, so request and state may disagree: light 0 is
  // sent on at 70 and still reads as off. Cover 2 and light 5 are not in the status and give null.
  // Stop and Open write a null position although the command carries 0, because only GoTo asks for
  // one.
  const Case cases[] = {
      {"a cover sent to a position", coverJson({after, {0, device::CoverAction::GoTo, 40}}, T),
       R"({"channel":0,"action":"goTo","position":40,)"
       R"("cover":{"id":0,"state":"opening","position":40,"power":120}})"},
      {"a cover stopped: no position asked",
       coverJson({after, {1, device::CoverAction::Stop, 0}}, T),
       R"({"channel":1,"action":"stop","position":null,)"
       R"("cover":{"id":1,"state":null,"position":null,"power":null}})"},
      {"a cover that the status does not name",
       coverJson({after, {2, device::CoverAction::Open, 0}}, T),
       R"({"channel":2,"action":"open","position":null,"cover":null})"},
      // The switch 0 of the same device is not the light 0.
      {"a light with a brightness", lightJson({after, {0, device::SwitchAction::On, 70}}, T),
       R"({"channel":0,"action":"on","brightness":70,)"
       R"("light":{"id":0,"on":false,"brightness":70,"power":null}})"},
      {"a light toggled", lightJson({after, {5, device::SwitchAction::Toggle, std::nullopt}}, T),
       R"({"channel":5,"action":"toggle","brightness":null,"light":null})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A copy, because the rows are const and the device is erased below. Its place as the first
    // member has to be checked before that.
    auto document = c.document;
    EXPECT_EQ(document.begin().key(), "device");
    EXPECT_EQ(document.at("device").at("mac"), "34CDB07D2626");
    document.erase("device");
    EXPECT_EQ(document.dump(), c.expected);
  }
}

TEST(JsonOutput, SwitchReadsBackTheSwitchNotALightOfTheSameNumber) {
  // Switch 0 is on while cover 0 and light 0 are off, so true can only come from the switch.
  const SwitchReport switched{DeviceReport{pump(), mixedState()}, 0, device::SwitchAction::On};
  EXPECT_EQ(switchJson(switched, T).at("on"), true);
  const SwitchReport none{
      DeviceReport{pump(), known({channel(0, false, device::ChannelKind::Light)})}, 0,
      device::SwitchAction::On};
  EXPECT_EQ(switchJson(none, T).at("on"), nullptr);
}

TEST(JsonOutput, NetworksProjectsAndFailures) {
  // The last member is the reason against a scan: without one the network is scannable, with one
  // it is not.
  const NetworkReport networks[] = {
      {{"eth0", "10.77.0.2", "255.255.255.0", 24}, "10.77.0.0/24", std::nullopt},
      {{"wan", "8.8.8.8", "255.255.0.0", 16}, "8.8.0.0/16", "too large"}};
  EXPECT_EQ(networksJson(networks).dump(),
            R"({"networks":[{"interface":"eth0","ip":"10.77.0.2","netmask":"255.255.255.0",)"
            R"("prefixLen":24,"range":"10.77.0.0/24","scannable":true,"reason":null},)"
            R"({"interface":"wan","ip":"8.8.8.8","netmask":"255.255.0.0","prefixLen":16,)"
            R"("range":"8.8.0.0/16","scannable":false,"reason":"too large"}]})");

  // Blinds has no channel number, which gives null. Terrace is a cover and goes into covers, not
  // channels. A name, room or category that an entry lacks becomes null, while the label is
  // written as it stands.
  ProjectDevice device{project::SavedDevice{},
                       {{0, "Pool pump", "Pool pump", "Garden", ""},
                        {std::nullopt, "Blinds", "", "", "Covers"},
                        {1, "Terrace", "Terrace", "", "", device::ChannelKind::Cover}}};
  device.device.mac = "34CDB07D2626";
  device.device.ip = "10.77.0.26";
  device.device.channelIds = {0};
  const ProjectReport project{"home-1", "Home", true, {{"r1", "Garden"}}, {}, {device}};
  EXPECT_EQ(
      projectsJson(std::span(&project, 1)).dump(),
      R"({"projects":[{"id":"home-1","name":"Home","active":true,)"
      R"("rooms":[{"id":"r1","name":"Garden"}],"categories":[],)"
      R"("devices":[{"mac":"34CDB07D2626","ip":"10.77.0.26","model":"","generation":1,)"
      R"("name":null,"protected":false,"firmware":null,"channels":[)"
      R"({"channel":0,"label":"Pool pump","name":"Pool pump","room":"Garden","category":null},)"
      R"({"channel":null,"label":"Blinds","name":null,"room":null,"category":"Covers"}],)"
      R"("covers":[{"channel":1,"label":"Terrace","name":"Terrace","room":null,"category":null}],)"
      R"("lights":[]}]}]})");

  // The address fills the message and is repeated under params, so a program need not pick it out
  // of the text.
  const CliFailure failure{"notShelly", {"cli.notShelly", {{"address", "10.77.0.99"}}}};
  EXPECT_EQ(failureJson(failure, T).dump(),
            R"({"error":{"code":"notShelly","message":"No Shelly device answers at 10.77.0.99.",)"
            R"("params":{"address":"10.77.0.99"}}})");
}

TEST(JsonOutput, TextThatIsNotUtf8NeverStopsTheDocument) {
  auto device = pump();
  // The byte 0xff never occurs in UTF-8, and nlohmann by default throws when it dumps such a
  // string. The expected bytes EF BF BD are the replacement character U+FFFD.
  device.name = std::string("bad \xff byte");
  const auto text = formatJson(deviceJson({device, std::nullopt}, T));
  EXPECT_NE(text.find("bad \xEF\xBF\xBD byte"), std::string::npos);
}

}  // namespace
}  // namespace velmora::cli
