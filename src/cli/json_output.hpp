#pragma once

#include <nlohmann/json.hpp>
#include <span>
#include <string>

#include "cli/cli_failure.hpp"
#include "cli/reports.hpp"
#include "core/i18n/translate.hpp"

namespace velmora::cli {

// The reports as JSON documents for scripts, members in the order written here (and in the
// README). Texts meant for people (messages, reasons) are in the current language; everything a
// script decides on is a code, a number or a truth value.
using JsonDocument = nlohmann::ordered_json;

// {"networks": [{"interface", "ip", "netmask", "prefixLen", "range", "scannable", "reason"}]}
[[nodiscard]] JsonDocument networksJson(std::span<const NetworkReport> networks);
// {"ip", "mac", "model", "generation", "name", "protected", "firmware", "status", "error"}, where
// status is null or {"channels": [switch], "covers": [cover], "lights": [light], "meters":
// [meter], "unsupported": [names]} with a switch {"id", "on", "power"}, a cover {"id", "state",
// "position", "power"}, a light {"id", "on", "brightness", "power"} and a meter {"component",
// "id", "power", "phasePowers"} (what the device did not report is null), and error is null or a
// failure's {"code", "message", "params"}. Both are null when the status was not asked for.
[[nodiscard]] JsonDocument deviceJson(const DeviceReport& report, const i18n::Translate& t);
// {"range", "timeoutMs", "concurrency", "devices": [device]}
[[nodiscard]] JsonDocument scanJson(const ScanReport& report, const i18n::Translate& t);
// {"device": device}
[[nodiscard]] JsonDocument statusJson(const DeviceReport& report, const i18n::Translate& t);
// {"device": device, "channel", "action", "on"}: on is the channel's state read back, null when
// the status read back does not name the channel.
[[nodiscard]] JsonDocument switchJson(const SwitchReport& report, const i18n::Translate& t);
// {"device": device, "channel", "action", "position", "cover"}: action is open, close, stop or
// goTo, position the one asked for (null unless goTo), cover the cover read back as status shows
// it (null when the status does not name it).
[[nodiscard]] JsonDocument coverJson(const CoverReport& report, const i18n::Translate& t);
// {"device": device, "channel", "action", "brightness", "light"}: action is on, off or toggle,
// brightness the one asked for or null, light the light read back (null when not named).
[[nodiscard]] JsonDocument lightJson(const LightReport& report, const i18n::Translate& t);
// {"projects": [{"id", "name", "active", "rooms": [{"id", "name"}], "categories": [...],
//   "devices": [{"mac", "ip", "model", "generation", "name", "protected", "firmware",
//                "channels": [entity], "covers": [entity], "lights": [entity]}]}]}, where an
//   entity is {"channel", "label", "name", "room", "category"}
[[nodiscard]] JsonDocument projectsJson(std::span<const ProjectReport> projects);
// {"error": {"code", "message", "params"}}
[[nodiscard]] JsonDocument failureJson(const CliFailure& failure, const i18n::Translate& t);

// The document as it goes to standard output: two spaces of indentation, UTF-8 as it is, and a
// line break at the end. Never throws.
[[nodiscard]] std::string formatJson(const JsonDocument& document);

}  // namespace velmora::cli
