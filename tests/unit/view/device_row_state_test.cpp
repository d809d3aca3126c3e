#include "core/view/rows/device_row_state.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/i18n/translator.hpp"

namespace velmora::view {
namespace {

using nlohmann::json;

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
  for (const auto& button : state["status"]["buttons"]) {
    lines.push_back(button["label"].get<std::string>() + " | " + button["pressed"].dump() + " | " +
                    (button["busy"].get<bool>()       ? "busy"
                     : button["disabled"].get<bool>() ? "disabled"
                                                      : "enabled"));
  }
  return lines;
}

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

TEST(DeviceRowState, TheLockIsASignWithATextAndErrorsNameTheirDevice) {
  const auto t = i18n::translatorFor(i18n::Language::De);

  auto locked = channelRow(std::nullopt);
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

  auto failing = channelRow(std::nullopt);
  failing.state = {.status = std::nullopt, .busy = false, .error = {{"unreachable", {}}}};
  failing.errorText = "Gerät nicht erreichbar.";
  const auto error = deviceRowState(failing, "1/A4CF12000001:0", t)["status"]["error"];
  EXPECT_EQ(error["retryText"], "Erneut versuchen");
  EXPECT_EQ(error["retryLabel"], "Erneut versuchen — Hall light");
}

}  // namespace
}  // namespace velmora::view
