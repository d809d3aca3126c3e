/*
 * Checks deviceRowState, which turns one DeviceRow, a row id and a translator into the JSON that a
 * page draws. Rows are built by hand, so no device or status read is involved, and each test sets
 * the fields it is about before the call. The status part follows the row: switches, covers and
 * lights get buttons, the latter two also a level when it is known, meters get readings, and a
 * locked device gets a hint.
 */
#include "core/view/rows/device_row_state.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/i18n/translator.hpp"

namespace velmora::view {
namespace {

using nlohmann::json;

// Starts as a plain switch row that other tests reshape into a light, a meter or a failure. An
// empty on means that nothing has been read.
view::DeviceRow channelRow(std::optional<bool> on, bool busy = false) {
  view::DeviceRow row;
  row.entityKey = "A4CF12000001:0";
  row.device.mac = "A4CF12000001";
  row.device.model = "SHSW-1";
  row.device.ip = "10.0.0.1";
  row.device.generation = 1;
  row.channelId = 0;
  row.on = on;
  row.state.busy = busy;
  row.label = "Hall light";
  return row;
}

// Each switch button as "label | pressed | usable", pressed written as true, false or null, and
// usable as enabled, disabled, or busy (disabled while a request runs, kept focusable).
std::vector<std::string> buttons(const json& state) {
  std::vector<std::string> lines;
  // Busy is looked at before disabled, so a button that is both counts as busy. A missing pressed
  // and a null one both come out as null.
  for (const auto& button : state["status"]["buttons"]) {
    lines.push_back(button["label"].get<std::string>() + " | " +
                    button.value("pressed", json(nullptr)).dump() + " | " +
                    (button["busy"].get<bool>()       ? "busy"
                     : button["disabled"].get<bool>() ? "disabled"
                                                      : "enabled"));
  }
  return lines;
}

// Pressed follows the last known state, and a running request makes buttons busy only when there
// is such a state: on gives true and busy, unknown gives false and disabled. Toggle stands for no
// state, so its pressed stays null.
TEST(DeviceRowState, SwitchButtonsNameTheirDeviceAndTheOneMatchingTheStateIsPressed) {
  struct Case {
    std::optional<bool> on;
    bool busy;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {true, false,
       {"On — Hall light | true | enabled", "Off — Hall light | false | enabled",
        "Toggle — Hall light | null | enabled"}},
      {false, false,
       {"On — Hall light | false | enabled", "Off — Hall light | true | enabled",
        "Toggle — Hall light | null | enabled"}},
      // Nothing known: no button claims the state.
      {std::nullopt, false,
       {"On — Hall light | false | disabled", "Off — Hall light | false | disabled",
        "Toggle — Hall light | null | disabled"}},
      // While a request runs the last known state stays pressed.
      {true, true,
       {"On — Hall light | true | busy", "Off — Hall light | false | busy",
        "Toggle — Hall light | null | busy"}},
      // The first read: nothing known yet, so the buttons are not merely busy.
      {std::nullopt, true,
       {"On — Hall light | false | disabled", "Off — Hall light | false | disabled",
        "Toggle — Hall light | null | disabled"}},
  };
  const auto t = i18n::translatorFor(i18n::Language::En);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.on ? (*c.on ? "on" : "off") : "unknown");
    const auto state = deviceRowState(channelRow(c.on, c.busy), "1/A4CF12000001:0", t);
    EXPECT_EQ(buttons(state), c.expected);
    EXPECT_EQ(state["status"]["buttons"][0]["text"], "On") << "the visible text stays short";
  }
}

// Reuses the switch row without an on value and overrides what makes it a cover. State and
// position are separate, so either can be missing.
view::DeviceRow coverRow(std::optional<device::CoverState> state, std::optional<int> position,
                         bool busy = false) {
  view::DeviceRow row = channelRow(std::nullopt, busy);
  row.entityKey = "A4CF12000001:cover:0";
  row.channelKind = device::ChannelKind::Cover;
  row.channel = device::Channel(0, false, device::ChannelKind::Cover);
  row.channel->cover = state;
  row.channel->position = position;
  // Has a fraction, so the expected 118 W also checks the rounding.
  row.channel->power = 118.04;
  row.label = "Kitchen blind";
  return row;
}

TEST(DeviceRowState, CoverRowsOfferOpenStopCloseAndThePositionWhenKnown) {
  const auto t = i18n::translatorFor(i18n::Language::En);
  const json moving = deviceRowState(coverRow(device::CoverState::Closing, 60), "1", t)["status"];
  EXPECT_EQ(moving["kind"], "cover");
  EXPECT_EQ(moving["stateText"], "Closing");
  EXPECT_EQ(moving["moving"], true);
  EXPECT_EQ(moving["power"], "118 W");
  // The helper expects the whole row state, so the status taken out above is wrapped again.
  EXPECT_EQ(buttons({{"status", moving}}),
            (std::vector<std::string>{"Open — Kitchen blind | null | enabled",
                                      "Stop — Kitchen blind | null | enabled",
                                      "Close — Kitchen blind | null | enabled"}));
  EXPECT_EQ(moving["level"], (json{{"label", "Position — Kitchen blind"},
                                   {"text", "Position"},
                                   {"value", 60},
                                   {"valueText", "60%"},
                                   {"disabled", false},
                                   {"busy", false}}));

  // No position while the cover does not know it, nor while it calibrates.
  for (const auto& [state, position] :
       {std::pair{std::optional(device::CoverState::Stopped), std::optional<int>()},
        std::pair{std::optional(device::CoverState::Calibrating), std::optional<int>(30)}}) {
    EXPECT_EQ(deviceRowState(coverRow(state, position), "1", t)["status"]["level"], nullptr);
  }
  const json german = deviceRowState(coverRow(device::CoverState::Open, 100, true), "1",
                                     i18n::translatorFor(i18n::Language::De))["status"];
  EXPECT_EQ(german["stateText"], "Offen");
  // Fully open is at rest, so moving is false even while a request runs; busy marks the request,
  // not the motor.
  EXPECT_EQ(german["moving"], false);
  EXPECT_EQ(german["level"]["valueText"], "100 %");
  EXPECT_EQ(german["level"]["busy"], true);
  EXPECT_EQ(buttons({{"status", german}})[1], "Stopp — Kitchen blind | null | busy");
  // A cover without a status reading cannot be moved.
  auto unknown = coverRow(std::nullopt, std::nullopt);
  // Drops the reading but keeps the channel id, so the row still offers its buttons, disabled.
  unknown.channel.reset();
  EXPECT_EQ(buttons(deviceRowState(unknown, "1", t))[0],
            "Open — Kitchen blind | null | disabled");
}

// The pressed button comes from row.on as for a switch, while the brightness comes from the
// channel and fills the level field that covers use for their position.
TEST(DeviceRowState, LightRowsSwitchLikeSwitchesAndCarryTheirBrightness) {
  const auto t = i18n::translatorFor(i18n::Language::En);
  auto row = channelRow(true);
  row.channelKind = device::ChannelKind::Light;
  row.channel = device::Channel(0, true, device::ChannelKind::Light);
  row.channel->brightness = 35;
  const json status = deviceRowState(row, "1", t)["status"];
  EXPECT_EQ(status["kind"], "light");
  EXPECT_EQ(status["stateText"], "On");
  EXPECT_EQ(status["level"]["label"], "Brightness — Hall light");
  EXPECT_EQ(status["level"]["value"], 35);
  // Without a power reading the field is null and not 0 W.
  EXPECT_EQ(status["power"], nullptr);
  EXPECT_EQ(buttons(deviceRowState(row, "1", t))[0], "On — Hall light | true | enabled");
}

// Phases A to C come first, then the total. The total of 1510.4 becomes 1.510 W: rounded to whole
// watts, with the German dot between thousands.
TEST(DeviceRowState, MeterRowsShowTheirReadings) {
  auto row = channelRow(std::nullopt);
  // A meter row has no channel, so the id set by channelRow must go.
  row.channelId.reset();
  row.meter = device::Meter{};
  row.meter->component = "em";
  row.meter->power = 1510.4;
  // The last phase is 0 and must still be listed, as no load is a reading too.
  row.meter->phasePowers = {1000.2, 510.2, 0};
  const json status =
      deviceRowState(row, "1", i18n::translatorFor(i18n::Language::De))["status"];
  EXPECT_EQ(status, (json{{"kind", "meter"},
                          {"readings",
                           {{{"label", "Phase A"}, {"text", "1.000 W"}},
                            {{"label", "Phase B"}, {"text", "510 W"}},
                            {{"label", "Phase C"}, {"text", "0 W"}},
                            {{"label", "Gesamt"}, {"text", "1.510 W"}}}},
                          {"error", nullptr}}));
}

TEST(DeviceRowState, TheLockIsASignWithATextAndErrorsNameTheirDevice) {
  const auto t = i18n::translatorFor(i18n::Language::De);

  auto locked = channelRow(std::nullopt);
  // Without a status there are no channels to list, so the row stands for the whole device and is
  // keyed by the bare MAC.
  locked.channelId.reset();
  locked.entityKey = locked.device.mac;
  locked.device.authEnabled = true;
  locked.state = {.status = std::nullopt, .busy = false, .error = {{"locked", {}}}, .locked = true};
  locked.errorText = "Passwort erforderlich";
  const auto lockedState = deviceRowState(locked, "1/A4CF12000001", t);
  EXPECT_EQ(lockedState["locked"], json({{"title", "Passwortgeschützt"}}));
  EXPECT_EQ(lockedState["status"],
            json({{"kind", "hint"}, {"text", "Passwort erforderlich"}, {"locked", true}}))
      << "the hint carries the text alone; the page draws the sign";

  // This row is not locked and keeps its channel id. Its status carries an error with a retry,
  // whose label adds the row's name to tell it from the retry buttons of other rows.
  auto failing = channelRow(std::nullopt);
  failing.state = {.status = std::nullopt, .busy = false, .error = {{"unreachable", {}}}};
  failing.errorText = "Gerät nicht erreichbar.";
  const auto error = deviceRowState(failing, "1/A4CF12000001:0", t)["status"]["error"];
  EXPECT_EQ(error["retryText"], "Erneut versuchen");
  EXPECT_EQ(error["retryLabel"], "Erneut versuchen — Hall light");
}

}  // namespace
}  // namespace velmora::view
