#include "core/view/rows/device_row_state.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "core/device/channel_command.hpp"
#include "core/device/device_kind.hpp"
#include "core/device/switch_action.hpp"
#include "core/i18n/format_number.hpp"
#include "core/text/js_number.hpp"

namespace velmora::view {
namespace {

constexpr std::string_view FACT_SEPARATOR = " \u00b7 ";
// Joins a button's text to the row's name in the button's accessible name ("On — Hall light"):
// a screen reader that lists the buttons hears which device each one switches.
constexpr std::string_view NAME_SEPARATOR = " \u2014 ";
constexpr std::string_view UNKNOWN_STATE = "\u2014";

struct SwitchButton {
  device::SwitchAction action;
  i18n::MessageKey textKey;
};

constexpr std::array<SwitchButton, 3> SWITCH_BUTTONS{{
    {device::SwitchAction::On, "device.turnOn"},
    {device::SwitchAction::Off, "device.turnOff"},
    {device::SwitchAction::Toggle, "device.toggle"},
}};

std::string meta(const view::DeviceRow& row, const i18n::Translate& t) {
  const auto& device = row.device;
  std::string text = device.model;
  text += FACT_SEPARATOR;
  text += t("device.generation", {{"generation", text::formatJsNumber(device.generation)}});
  text += FACT_SEPARATOR;
  text += device.ip;
  if (!row.channelLabel.empty()) {
    text += FACT_SEPARATOR;
    text += row.channelLabel;
  }
  return text;
}

nlohmann::json tags(const view::DeviceRow& row) {
  auto list = nlohmann::json::array();
  for (const auto* name : {&row.roomName, &row.categoryName}) {
    if (!name->empty()) {
      list.push_back(*name);
    }
  }
  return list;
}

std::string namedFor(const view::DeviceRow& row, std::string text) {
  text += NAME_SEPARATOR;
  text += row.label;
  return text;
}

nlohmann::json errorLine(const view::DeviceRow& row, const i18n::Translate& t) {
  auto retry = t("device.retry", {});
  return {{"text", row.errorText}, {"retryLabel", namedFor(row, retry)}, {"retryText", retry}};
}

// The button whose action matches the known state shows as pressed: "On" while the channel is
// on, "Off" while it is off. Toggle has no state of its own, so it is never pressed.
nlohmann::json pressedState(device::SwitchAction action, const std::optional<bool>& on) {
  if (action == device::SwitchAction::Toggle) {
    return nullptr;
  }
  return on.has_value() && *on == (action == device::SwitchAction::On);
}

// Whether the channel's state is known: on or off for switches and lights, the status's report
// for a cover.
bool stateKnown(const view::DeviceRow& row) {
  return row.channelKind == device::ChannelKind::Cover ? row.channel.has_value()
                                                       : row.on.has_value();
}

// Whether the row could be switched but for the request under way: a channel whose state is
// known, of a device that does not ask for a password.
bool switchableOnceIdle(const view::DeviceRow& row) {
  return !row.state.locked && stateKnown(row);
}

// Disabled only because a request of the device is under way: the page keeps the control
// focusable then, so that a keyboard user's focus stays.
bool busyOnly(const view::DeviceRow& row) {
  return row.state.busy && !canSwitch(row) && switchableOnceIdle(row);
}

nlohmann::json powerText(const view::DeviceRow& row, const i18n::Translate& t) {
  if (!row.channel || !row.channel->power) return nullptr;
  return i18n::formatPower(t, *row.channel->power);
}

nlohmann::json errorOf(const view::DeviceRow& row, const i18n::Translate& t) {
  return row.state.error ? errorLine(row, t) : nlohmann::json(nullptr);
}

// A slider from 0 to 100 for a known level; none while the level is unknown.
nlohmann::json levelState(const view::DeviceRow& row, std::optional<int> value,
                          std::string caption, const i18n::Translate& t) {
  if (!value) return nullptr;
  return {{"label", namedFor(row, caption)},
          {"text", std::move(caption)},
          {"value", *value},
          {"valueText", i18n::formatPercent(t, *value)},
          {"disabled", !canSwitch(row)},
          {"busy", busyOnly(row)}};
}

nlohmann::json channelStatus(const view::DeviceRow& row, const i18n::Translate& t) {
  const bool enabled = canSwitch(row);
  auto buttons = nlohmann::json::array();
  for (const auto& button : SWITCH_BUTTONS) {
    auto text = t(button.textKey, {});
    buttons.push_back({{"action", device::switchActionText(button.action)},
                       {"label", namedFor(row, text)},
                       {"text", std::move(text)},
                       {"pressed", pressedState(button.action, row.on)},
                       {"disabled", !enabled},
                       {"busy", busyOnly(row)}});
  }
  std::string stateText(UNKNOWN_STATE);
  if (row.on) {
    stateText = *row.on ? t("device.on", {}) : t("device.off", {});
  }
  nlohmann::json state{{"kind", "channel"},
                       {"stateText", std::move(stateText)},
                       {"on", row.on.value_or(false)},
                       {"buttons", std::move(buttons)},
                       {"power", powerText(row, t)},
                       {"error", errorOf(row, t)}};
  if (row.channelKind == device::ChannelKind::Light) {
    state["kind"] = "light";
    state["level"] = levelState(
        row, row.channel ? row.channel->brightness : std::nullopt, t("light.brightness", {}), t);
  }
  return state;
}

struct CoverButton {
  device::CoverAction action;
  i18n::MessageKey textKey;
};

// Stop sits between the two directions, where a hand looking for it in a hurry finds it.
constexpr std::array<CoverButton, 3> COVER_BUTTONS{{
    {device::CoverAction::Open, "cover.open"},
    {device::CoverAction::Stop, "cover.stop"},
    {device::CoverAction::Close, "cover.close"},
}};

std::string coverStateText(const std::optional<device::CoverState>& state,
                           const i18n::Translate& t) {
  if (!state) return std::string(UNKNOWN_STATE);
  switch (*state) {
    case device::CoverState::Open:
      return t("cover.stateOpen", {});
    case device::CoverState::Closed:
      return t("cover.stateClosed", {});
    case device::CoverState::Opening:
      return t("cover.stateOpening", {});
    case device::CoverState::Closing:
      return t("cover.stateClosing", {});
    case device::CoverState::Stopped:
      return t("cover.stateStopped", {});
    case device::CoverState::Calibrating:
      break;
  }
  return t("cover.stateCalibrating", {});
}

nlohmann::json coverStatus(const view::DeviceRow& row, const i18n::Translate& t) {
  const bool enabled = canSwitch(row);
  auto buttons = nlohmann::json::array();
  for (const auto& button : COVER_BUTTONS) {
    auto text = t(button.textKey, {});
    buttons.push_back({{"action", device::coverActionText(button.action)},
                       {"label", namedFor(row, text)},
                       {"text", std::move(text)},
                       {"disabled", !enabled},
                       {"busy", busyOnly(row)}});
  }
  const auto state = row.channel ? row.channel->cover : std::nullopt;
  const bool moving =
      state == device::CoverState::Opening || state == device::CoverState::Closing;
  // A calibrating cover takes no position until it knows its way.
  const auto position = row.channel && state != device::CoverState::Calibrating
                            ? row.channel->position
                            : std::nullopt;
  return {{"kind", "cover"},
          {"stateText", coverStateText(state, t)},
          {"moving", moving},
          {"buttons", std::move(buttons)},
          {"level", levelState(row, position, t("cover.position", {}), t)},
          {"power", powerText(row, t)},
          {"error", errorOf(row, t)}};
}

// "A" for the first phase, "B" for the second, and so on.
std::string phaseName(std::size_t index) { return std::string(1, static_cast<char>('A' + index)); }

nlohmann::json meterStatus(const view::DeviceRow& row, const i18n::Translate& t) {
  auto readings = nlohmann::json::array();
  const auto& meter = *row.meter;
  for (std::size_t index = 0; index < meter.phasePowers.size(); ++index) {
    readings.push_back({{"label", t("meter.phase", {{"phase", phaseName(index)}})},
                        {"text", i18n::formatPower(t, meter.phasePowers[index])}});
  }
  if (meter.power) {
    const bool total = !meter.phasePowers.empty();
    readings.push_back({{"label", total ? t("meter.total", {}) : t("meter.power", {})},
                        {"text", i18n::formatPower(t, *meter.power)}});
  }
  return {{"kind", "meter"}, {"readings", std::move(readings)}, {"error", errorOf(row, t)}};
}

enum class LockSign : bool { without, with };

nlohmann::json hint(std::string text, LockSign sign = LockSign::without) {
  return {{"kind", "hint"}, {"text", std::move(text)}, {"locked", sign == LockSign::with}};
}

// The status cell: the first case that holds, in this order. A channel row never shows the
// loading, lock or unsupported hint, whatever its device's state.
nlohmann::json status(const view::DeviceRow& row, const i18n::Translate& t) {
  if (row.meter) {
    return meterStatus(row, t);
  }
  if (row.channelId) {
    return row.channelKind == device::ChannelKind::Cover ? coverStatus(row, t)
                                                         : channelStatus(row, t);
  }
  if (row.state.busy) {
    return hint(t("device.loading", {}));
  }
  if (row.state.locked) {
    return hint(row.errorText, LockSign::with);
  }
  if (row.state.error) {
    auto error = errorLine(row, t);
    error["kind"] = "error";
    return error;
  }
  const auto info = unsupportedInfo(row);
  return hint(info.empty() ? t("device.unsupported", {})
                           : t("device.unsupportedWith", {{"kinds", info}}));
}

}  // namespace

bool canSwitch(const view::DeviceRow& row) {
  return !row.state.busy && !row.state.locked && stateKnown(row);
}

std::string unsupportedInfo(const view::DeviceRow& row) {
  std::string joined;
  if (!row.state.status) {
    return joined;
  }
  for (const auto& part : row.state.status->unsupported) {
    if (!joined.empty()) {
      joined += ", ";
    }
    joined += part;
  }
  return joined;
}

nlohmann::json deviceRowState(const view::DeviceRow& row, const std::string& id,
                              const i18n::Translate& t) {
  return {
      {"id", id},
      {"entityKey", row.entityKey},
      {"image",
       {{"kind", device::deviceKindText(row.kind)},
        {"photo", row.photo ? nlohmann::json(*row.photo) : nlohmann::json(nullptr)},
        {"alt", row.device.model}}},
      {"vendor",
       {{"name", row.vendor.name}, {"color", row.vendor.color}, {"title", t("device.vendor", {})}}},
      {"name", row.label},
      {"meta", meta(row, t)},
      {"locked", row.device.authEnabled ? nlohmann::json{{"title", t("device.protected", {})}}
                                        : nlohmann::json(nullptr)},
      {"tags", tags(row)},
      {"canSwitch", canSwitch(row)},
      {"unsupportedInfo", unsupportedInfo(row)},
      {"status", status(row, t)},
  };
}

}  // namespace velmora::view
