#include "core/view/rows/device_row_state.hpp"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "core/device/device_kind.hpp"
#include "core/device/switch_action.hpp"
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

// Whether the row could be switched but for the request under way: a channel whose state is
// known, of a device that does not ask for a password.
bool switchableOnceIdle(const view::DeviceRow& row) {
  return !row.state.locked && row.on.has_value();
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
                       // Disabled only because a request of the device is under way: the page
                       // keeps the button focusable then, so that a keyboard user's focus stays.
                       {"busy", row.state.busy && !enabled && switchableOnceIdle(row)}});
  }
  std::string stateText(UNKNOWN_STATE);
  if (row.on) {
    stateText = *row.on ? t("device.on", {}) : t("device.off", {});
  }
  return {{"kind", "channel"},
          {"stateText", std::move(stateText)},
          {"on", row.on.value_or(false)},
          {"buttons", std::move(buttons)},
          {"error", row.state.error ? errorLine(row, t) : nlohmann::json(nullptr)}};
}

enum class LockSign : bool { without, with };

nlohmann::json hint(std::string text, LockSign sign = LockSign::without) {
  return {{"kind", "hint"}, {"text", std::move(text)}, {"locked", sign == LockSign::with}};
}

// The status cell: the first case that holds, in this order. A channel row never shows the
// loading, lock or unsupported hint, whatever its device's state.
nlohmann::json status(const view::DeviceRow& row, const i18n::Translate& t) {
  if (row.channelId) {
    return channelStatus(row, t);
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
  return !row.state.busy && !row.state.locked && row.on.has_value();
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
