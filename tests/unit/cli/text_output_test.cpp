/*
 * Compares the command line's text output with exact strings, from cleaning a single string up to
 * whole reports for devices, scans, networks and projects. Small builders make devices and
 * channels, and mixedState() feeds both the full device report and the one-line result of a
 * command, so the two are checked against the same readings. Expected texts include spacing and
 * line ends, so a change in layout or translation breaks them. German is used beside English to
 * check number formats and translated words.
 */
#include "cli/text_output.hpp"

#include <gtest/gtest.h>

#include "cli/printable_text.hpp"
#include "core/i18n/translator.hpp"

namespace velmora::cli {
namespace {

const i18n::Translate EN = i18n::translatorFor(i18n::Language::En);
const i18n::Translate DE = i18n::translatorFor(i18n::Language::De);

// The defaults suit cases in which name and protection do not matter; passing std::nullopt gives a
// device whose line ends after the generation.
device::DiscoveredDevice plug(std::optional<std::string> name = "Coffee machine",
                              bool authEnabled = false) {
  return {"10.77.0.21", 2, "SNPL-00112EU", "08B61FC22121", std::move(name), authEnabled, "1.4.4"};
}

// An escape sequence in place of a MAC, to show that this field is cleaned for the terminal just
// as the name is.
device::DiscoveredDevice hostileMac() {
  auto device = plug();
  device.mac = "\x1b[K";
  return device;
}

device::Channel powered(device::ChannelKind kind, int id, bool on, std::optional<double> power) {
  device::Channel channel;
  channel.id = id;
  channel.on = on;
  channel.kind = kind;
  channel.power = power;
  return channel;
}

// The switch state is set to false as a filler, since a cover's line shows its movement and
// position instead of On or Off.
device::Channel cover(int id, std::optional<device::CoverState> state, std::optional<int> position,
                      std::optional<double> power = {}) {
  auto channel = powered(device::ChannelKind::Cover, id, false, power);
  channel.cover = state;
  channel.position = position;
  return channel;
}

// Brightness stays empty for a light that reports none, and its line then ends after On or Off.
device::Channel light(int id, bool on, std::optional<int> brightness,
                      std::optional<double> power = {}) {
  auto channel = powered(device::ChannelKind::Light, id, on, power);
  channel.brightness = brightness;
  return channel;
}

TEST(PrintableText, ControlCharactersBecomeReplacementSigns) {
  struct Case {
    std::string_view text;
    std::string_view printable;
  };
  // Replacement works on characters, not bytes. The dash is encoded as E2 80 94 and must survive
  // although 80 and 94 lie in the range of the C1 controls, while U+009B, two bytes long, becomes
  // a single sign. The last case gives its length, 5, because a view made from the bare literal
  // would end at the null character.
  const Case cases[] = {
      {"Coffee machine", "Coffee machine"},
      {"K\u00fcche \u2014 caf\u00e9", "K\u00fcche \u2014 caf\u00e9"},
      {"\x1b]0;owned\x07title", "\uFFFD]0;owned\uFFFDtitle"},
      {"two\nlines\r", "two\uFFFDlines\uFFFD"},
      {"del\x7f", "del\uFFFD"},
      {"c1 \u009b31m", "c1 \uFFFD31m"},
      {std::string_view("nul\0x", 5), "nul\uFFFDx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.printable);
    EXPECT_EQ(printableText(c.text), c.printable);
  }
}

TEST(TextOutput, DeviceLinesForEachState) {
  struct Case {
    const char* name;
    DeviceReport report;
    std::string text;
  };
  // The same locked state serves two cases. If the device already announced its protection, the
  // first line says so and nothing is added; if it did not, the explanation follows on a line of
  // its own.
  const auto locked =
      device::DeviceState{std::nullopt, false, device::DeviceStateError{"locked", {}}, true};
  const auto unreachable =
      device::DeviceState{std::nullopt, false, device::DeviceStateError{"unreachable", {}}, false};
  // No channels, but one detected part: this must not look like a device that was never asked.
  const auto cover = device::DeviceState{device::DeviceStatus{{}, {"cover"}, {}}, false, {}, false};
  const auto channels = device::DeviceState{
      device::DeviceStatus{{powered(device::ChannelKind::Switch, 0, true, std::nullopt),
                            powered(device::ChannelKind::Switch, 1, false, std::nullopt)},
                           {},
                           {}},
      false,
      {},
      false};
  // A missing state prints the device line alone, which differs from a state holding an error,
  // where the reason is added below.
  const Case cases[] = {
      {"not asked",
       {plug(), std::nullopt},
       "10.77.0.21  08B61FC22121  SNPL-00112EU  Gen 2  Coffee machine\n"},
      {"channels",
       {plug(std::nullopt), channels},
       "10.77.0.21  08B61FC22121  SNPL-00112EU  Gen 2\n"
       "  channel 0  On\n"
       "  channel 1  Off\n"},
      {"only parts that cannot be switched",
       {plug(), cover},
       "10.77.0.21  08B61FC22121  SNPL-00112EU  Gen 2  Coffee machine\n"
       "  Detected, not controllable (cover)\n"},
      {"failed",
       {plug(), unreachable},
       "10.77.0.21  08B61FC22121  SNPL-00112EU  Gen 2  Coffee machine\n"
       "  Device not reachable.\n"},
      {"protected says so once",
       {plug("Rack", true), locked},
       "10.77.0.21  08B61FC22121  SNPL-00112EU  Gen 2  Rack  Password protected\n"},
      {"a status reply of 401 for a device that did not say so",
       {plug("Rack"), locked},
       "10.77.0.21  08B61FC22121  SNPL-00112EU  Gen 2  Rack\n"
       "  Password protected \u2014 no password is known for it: sign in once in the window and "
       "let it remember the password, or give one with --password-stdin.\n"},
      {"a hostile name",
       {plug("\x1b[2J"), std::nullopt},
       "10.77.0.21  08B61FC22121  SNPL-00112EU  Gen 2  \uFFFD[2J\n"},
      // A MAC without any hexadecimal digit is kept as the device sent it.
      {"a hostile MAC",
       {hostileMac(), std::nullopt},
       "10.77.0.21  \uFFFD[K  SNPL-00112EU  Gen 2  Coffee machine\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(deviceText(c.report, EN), c.text);
  }
}

// Switches, covers and lights of one device, each kind counted from 0, with what each reports.
device::DeviceState mixedState() {
  // Ids repeat across kinds, so a channel is identified only by kind and id together. The list
  // also mixes full readings with missing ones, to show which parts of a line are dropped.
  device::DeviceStatus status;
  status.channels = {powered(device::ChannelKind::Switch, 0, true, 12.5),
                     powered(device::ChannelKind::Switch, 1, false, std::nullopt),
                     cover(0, device::CoverState::Closing, 40, 120.0),
                     cover(1, std::nullopt, std::nullopt),
                     light(0, true, 70, 5.5),
                     light(1, false, std::nullopt)};
  // Zero and missing power differ: emeter 1 prints 0 W, pm1 prints no power at all. The phases add
  // up to the total, 400.0 + 434.6 + 399.8 = 1234.4.
  status.meters = {{"em", 0, 1234.4, {400.0, 434.6, 399.8}},
                   {"emeter", 1, 0.0, {}},
                   {"pm1", 0, std::nullopt, {}}};
  return {std::move(status), false, std::nullopt, false};
}

TEST(TextOutput, StatusShowsCoversLightsPowerAndMeters) {
  const DeviceReport report{plug(), mixedState()};
  // Small readings keep a decimal and larger ones are rounded to whole watts: 12.5 stays 12.5,
  // 434.6 becomes 435, 399.8 becomes 400 and 1234.4 becomes 1,234. A trailing zero is dropped, so
  // 120.0 prints as 120.
  EXPECT_EQ(deviceText(report, EN),
            "10.77.0.21  08B61FC22121  SNPL-00112EU  Gen 2  Coffee machine\n"
            "  channel 0  On  12.5 W\n"
            "  channel 1  Off\n"
            "  cover 0  Closing  Position 40%  120 W\n"
            "  cover 1\n"
            "  light 0  On  Brightness 70%  5.5 W\n"
            "  light 1  Off\n"
            "  meter em 0  1,234 W  Phase A 400 W  Phase B 435 W  Phase C 400 W\n"
            "  meter emeter 1  0 W\n"
            "  meter pm1 0\n");
  // German puts a space before the percent sign and a comma in 5,5. The leading spaces and the
  // line break in the search text make it match the end of a line as well as its indent.
  const auto german = deviceText(report, DE);
  EXPECT_NE(german.find("  Rollladen 0  Schlie\u00dft  Position 40 %  120 W\n"), std::string::npos)
      << german;
  EXPECT_NE(german.find("  Licht 0  An  Helligkeit 70 %  5,5 W\n"), std::string::npos) << german;
}

TEST(TextOutput, ACoverOrLightCommandEndsInOneLineOfWhatWasReadBack) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  const DeviceReport after{plug(), mixedState()};
  // The status is present but lists no channels, unlike a device whose status could not be read.
  const DeviceReport unknown{plug(), device::DeviceState{device::DeviceStatus{}, false, {}, false}};
  // The requested action and value do not appear in the output. Cover 1 is listed without
  // readings, so its line simply ends; a channel absent from the status gets a dash. Light 0 shows
  // 5.5 W where switch 0 would show 12.5 W, so mixing up the kinds would be seen.
  const Case cases[] = {
      {"a cover moving", coverText({after, {0, device::CoverAction::GoTo, 40}}, EN),
       "10.77.0.21  08B61FC22121  cover 0  Closing  Position 40%  120 W\n"},
      {"a cover that reports nothing it knows",
       coverText({after, {1, device::CoverAction::Stop, 0}}, EN),
       "10.77.0.21  08B61FC22121  cover 1\n"},
      // Light 0 and switch 0 are different channels of the same device.
      {"a light, not the switch of the same number",
       lightText({after, {0, device::SwitchAction::On, 70}}, EN),
       "10.77.0.21  08B61FC22121  light 0  On  Brightness 70%  5.5 W\n"},
      {"a channel that the status does not name",
       lightText({unknown, {3, device::SwitchAction::Off, std::nullopt}}, EN),
       "10.77.0.21  08B61FC22121  light 3  \u2014\n"},
      {"in German", coverText({unknown, {2, device::CoverAction::Open, 0}}, DE),
       "10.77.0.21  08B61FC22121  Rollladen 2  \u2014\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.text, c.expected);
  }
}

TEST(TextOutput, AScanThatFindsNothingGivesTheCommonCauses) {
  const ScanReport report{net::Ipv4Range{"10.77.0.0", 24}, discovery::LOCAL_SCAN_SETTINGS, {}};
  const auto text = scanText(report, DE);
  EXPECT_TRUE(
      text.starts_with("In 10.77.0.0/24 wurde kein Shelly gefunden. H\u00e4ufige Ursachen:\n"
                       "- Falscher Bereich. "));
  // The heading plus three more lines, each ended by a line break; the wording after the first
  // cause is left open.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
}

TEST(TextOutput, NetworksAndProjects) {
  // A network without a reason ends after its own address; a reason adds the note that it cannot
  // be scanned.
  const NetworkReport networks[] = {
      {{"eth0", "10.77.0.2", "255.255.255.0", 24}, "10.77.0.0/24", std::nullopt},
      {{"vpn", "10.8.0.1", "255.255.0.0", 16}, "10.8.0.0/16", "too large"}};
  EXPECT_EQ(networksText(networks, EN),
            "eth0 \u2014 10.77.0.0/24  10.77.0.2\n"
            "vpn \u2014 10.8.0.0/16  10.8.0.1  Cannot be scanned: too large\n");
  EXPECT_EQ(networksText({}, EN), "No local networks found \u2014 enter a range manually.\n");

  // The channels carry resolved names, and an empty room or category leaves its label out: the
  // cover shows only a room, the lamp neither. The id alone does not tell the pump from the cover,
  // as both are 0, so the kind has to be printed.
  ProjectDevice device{project::SavedDevice{},
                       {{0, "Pool pump", "Pool pump", "Garden", "Pumps"},
                        {0, "Pool cover", "Pool cover", "Garden", "", device::ChannelKind::Cover},
                        {1, "Pool lamp", "", "", "", device::ChannelKind::Light}}};
  device.device.mac = "34CDB07D2626";
  device.device.ip = "10.77.0.26";
  device.device.model = "S3SW-002P16EU";
  // The category list is empty, so no line for it appears under the rooms, while the pump still
  // prints Pumps from its own entry.
  const ProjectReport project{"home-1", "Home", true, {{"r1", "Garden"}}, {}, {device}};
  // Views the single report as a list of one without copying it.
  EXPECT_EQ(projectsText(std::span(&project, 1), EN),
            "Home (active)\n"
            "  Rooms: Garden\n"
            "  10.77.0.26  34CDB07D2626  S3SW-002P16EU\n"
            "    channel 0  Pool pump  room: Garden  category: Pumps\n"
            "    cover 0  Pool cover  room: Garden\n"
            "    light 1  Pool lamp\n");
  // An empty list gives a hint on what to do instead of empty output.
  EXPECT_EQ(projectsText({}, EN), "No projects yet \u2014 create one in the window.\n");
}

}  // namespace
}  // namespace velmora::cli
