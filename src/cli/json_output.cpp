/*
 * Builds the JSON documents for the commands' reports and failures, and formats a finished
 * document as text. The builders for reports put their documents together from the small helpers
 * above them, which settle how an absent value, a number or a channel is written. Devices found by
 * a scan, read by status or changed by a command all pass through deviceJson and so have the same
 * fields, while saved project devices have a form of their own. An optional value that is absent
 * is written as null and its key stays, so a reader need not test for missing keys.
 */
#include "cli/json_output.hpp"

#include <cmath>
#include <cstdint>
#include <optional>

#include "cli/read_back.hpp"
#include "core/device/switch_action.hpp"

namespace velmora::cli {
namespace {

// Only an absent text becomes null; one that is present but empty stays "". Both arms are
// documents because the conditional needs one common type.
JsonDocument optionalText(const std::optional<std::string>& text) {
  return text ? JsonDocument(*text) : JsonDocument(nullptr);
}

// For fields that hold a plain string, where empty stands for not set.
JsonDocument textOrNull(const std::string& text) {
  return text.empty() ? JsonDocument(nullptr) : JsonDocument(text);
}

// A number from the device (a generation, a power): whole numbers stay whole (2, not 2.0).
JsonDocument numberJson(double number) {
  constexpr double LIMIT = 9007199254740992.0;  // 2^53: every whole double below is exact
  // The finite and limit tests keep the cast within what int64 holds, and the trunc test lets only
  // whole numbers through: 2.0 becomes 2, while 12.5 stays a double.
  if (std::isfinite(number) && std::trunc(number) == number && std::fabs(number) < LIMIT) {
    return static_cast<std::int64_t>(number);
  }
  // The library writes a NaN or an infinity as null when the document is dumped.
  return number;
}

JsonDocument optionalNumber(const std::optional<double>& number) {
  return number ? numberJson(*number) : JsonDocument(nullptr);
}

JsonDocument optionalInteger(const std::optional<int>& number) {
  return number ? JsonDocument(*number) : JsonDocument(nullptr);
}

JsonDocument paramsJson(const i18n::MessageParams& params) {
  // Begins as an object, so that a message without parameters gives {} and not null.
  auto object = JsonDocument::object();
  for (const auto& [name, value] : params) object[name] = value;
  return object;
}

// Only the message goes through the translation; the code and the parameters are passed on as they
// are, so a script can test the code whatever the language.
JsonDocument errorJson(const std::string& code, const i18n::MessageRef& message,
                       const i18n::Translate& t) {
  // The library reads a braced list as an object when each element is a pair that begins with a
  // string.
  return {{"code", code},
          {"message", t(message.key, message.params)},
          {"params", paramsJson(message.params)}};
}

std::string_view coverStateText(device::CoverState state) {
  // Without a default, a compiler can warn when a new state has no case; a value that matches none
  // would come out as "calibrating".
  switch (state) {
    case device::CoverState::Open:
      return "open";
    case device::CoverState::Closed:
      return "closed";
    case device::CoverState::Opening:
      return "opening";
    case device::CoverState::Closing:
      return "closing";
    case device::CoverState::Stopped:
      return "stopped";
    case device::CoverState::Calibrating:
      break;
  }
  return "calibrating";
}

// One channel in the form of its kind; what the device did not report is null.
JsonDocument channelJson(const device::Channel& channel) {
  switch (channel.kind) {
    case device::ChannelKind::Cover:
      return {{"id", channel.id},
              {"state", channel.cover ? JsonDocument(coverStateText(*channel.cover))
                                      : JsonDocument(nullptr)},
              {"position", optionalInteger(channel.position)},
              {"power", optionalNumber(channel.power)}};
    case device::ChannelKind::Light:
      return {{"id", channel.id},
              {"on", channel.on},
              {"brightness", optionalInteger(channel.brightness)},
              {"power", optionalNumber(channel.power)}};
    case device::ChannelKind::Switch:
      break;
  }
  return {{"id", channel.id}, {"on", channel.on}, {"power", optionalNumber(channel.power)}};
}

JsonDocument channelsJson(const device::DeviceStatus& status, device::ChannelKind kind) {
  // Begins as an array, so that a device with no channel of this kind gives [] and not null. The
  // channels keep the order of the status.
  auto list = JsonDocument::array();
  for (const auto& channel : status.channels) {
    if (channel.kind == kind) list.push_back(channelJson(channel));
  }
  return list;
}

JsonDocument meterJson(const device::Meter& meter) {
  auto phases = JsonDocument::array();
  // A meter without phase readings gives an empty list here, whereas a missing total power gives
  // null.
  for (const double power : meter.phasePowers) phases.push_back(numberJson(power));
  return {{"component", meter.component},
          {"id", meter.id},
          {"power", optionalNumber(meter.power)},
          {"phasePowers", std::move(phases)}};
}

// Switches stay under "channels", as the switch command counts them; covers and lights, which
// are counted apart, get lists of their own.
JsonDocument statusJsonOf(const device::DeviceStatus& status) {
  auto meters = JsonDocument::array();
  for (const auto& meter : status.meters) meters.push_back(meterJson(meter));
  return {{"channels", channelsJson(status, device::ChannelKind::Switch)},
          {"covers", channelsJson(status, device::ChannelKind::Cover)},
          {"lights", channelsJson(status, device::ChannelKind::Light)},
          {"meters", std::move(meters)},
          {"unsupported", status.unsupported}};
}

// The channel of this kind and number in the state read back after a command, as status shows
// it; null when the status does not name it.
JsonDocument readBackJson(const DeviceReport& report, device::ChannelKind kind, int id) {
  // Looks the channel up by kind as well as number, since a cover and a switch can both be number
  // 0.
  const auto* channel = readBackChannel(report, kind, id);
  return channel ? channelJson(*channel) : JsonDocument(nullptr);
}

JsonDocument labelsJson(const std::vector<project::Label>& labels) {
  auto list = JsonDocument::array();
  for (const auto& label : labels) list.push_back({{"id", label.id}, {"name", label.name}});
  return list;
}

// The channels as the project saved them, with no on or off state and no power. The number may be
// null; an empty name, room or category becomes null, but the label is written as it stands.
JsonDocument projectChannelsJson(const ProjectDevice& saved, device::ChannelKind kind) {
  auto channels = JsonDocument::array();
  for (const auto& channel : saved.channels) {
    if (channel.kind != kind) continue;
    channels.push_back({{"channel", optionalInteger(channel.channel)},
                        {"label", channel.label},
                        {"name", textOrNull(channel.name)},
                        {"room", textOrNull(channel.room)},
                        {"category", textOrNull(channel.category)}});
  }
  return channels;
}

// The identity fields match those of deviceJson, but there is no status or error, and the three
// channel lists hold saved names in place of readings.
JsonDocument projectDeviceJson(const ProjectDevice& saved) {
  const auto& device = saved.device;
  return {{"mac", device.mac},
          {"ip", device.ip},
          {"model", device.model},
          {"generation", numberJson(device.generation)},
          {"name", optionalText(device.name)},
          {"protected", device.authEnabled},
          {"firmware", optionalText(device.firmware)},
          {"channels", projectChannelsJson(saved, device::ChannelKind::Switch)},
          {"covers", projectChannelsJson(saved, device::ChannelKind::Cover)},
          {"lights", projectChannelsJson(saved, device::ChannelKind::Light)}};
}

}  // namespace

JsonDocument networksJson(std::span<const NetworkReport> networks) {
  auto list = JsonDocument::array();
  for (const auto& report : networks) {
    list.push_back({{"interface", report.network.interface},
                    {"ip", report.network.ip},
                    {"netmask", report.network.netmask},
                    {"prefixLen", report.network.prefixLen},
                    {"range", report.range},
                    {"scannable", !report.reason.has_value()},
                    {"reason", optionalText(report.reason)}});
  }
  return {{"networks", std::move(list)}};
}

// Status and error are filled independently of each other, and both stay null when the report
// holds no state.
JsonDocument deviceJson(const DeviceReport& report, const i18n::Translate& t) {
  const auto& device = report.device;
  JsonDocument status = nullptr;
  JsonDocument error = nullptr;
  if (report.state && report.state->status) status = statusJsonOf(*report.state->status);
  if (report.state && report.state->error) {
    // The same conversion that a command uses when a device error ends it, so the code and message
    // agree in both places.
    const auto failure = CliFailure::fromDeviceError(*report.state->error);
    error = errorJson(failure.code, failure.message, t);
  }
  return {{"ip", device.ip},
          {"mac", device.mac},
          {"model", device.model},
          {"generation", numberJson(device.generation)},
          {"name", optionalText(device.name)},
          {"protected", device.authEnabled},
          {"firmware", optionalText(device.firmware)},
          {"status", std::move(status)},
          {"error", std::move(error)}};
}

// The range, time limit and concurrency come from the report itself. A device whose status failed
// stays in the list with its own error.
JsonDocument scanJson(const ScanReport& report, const i18n::Translate& t) {
  auto devices = JsonDocument::array();
  for (const auto& device : report.devices) devices.push_back(deviceJson(device, t));
  return {{"range", net::formatRange(report.range)},
          {"timeoutMs", report.settings.timeoutMs.count()},
          {"concurrency", report.settings.concurrency},
          {"devices", std::move(devices)}};
}

JsonDocument statusJson(const DeviceReport& report, const i18n::Translate& t) {
  return {{"device", deviceJson(report, t)}};
}

JsonDocument switchJson(const SwitchReport& report, const i18n::Translate& t) {
  // "action" is what was asked and "on" is what was read back: a toggle that left the switch on
  // gives "toggle" and true. When the status does not name the channel, "on" is null.
  const auto* channel = readBackChannel(report.device, device::ChannelKind::Switch, report.channel);
  JsonDocument on = channel ? JsonDocument(channel->on) : JsonDocument(nullptr);
  return {{"device", deviceJson(report.device, t)},
          {"channel", report.channel},
          {"action", device::switchActionText(report.action)},
          {"on", std::move(on)}};
}

JsonDocument coverJson(const CoverReport& report, const i18n::Translate& t) {
  const auto& command = report.command;
  // A cover command carries a position whatever its action, LEVEL_MIN when none was given, so it
  // is shown only for GoTo. Going to 40 gives 40; open gives null, not a misleading LEVEL_MIN. The
  // position read back is under "cover".
  const bool goTo = command.action == device::CoverAction::GoTo;
  return {{"device", deviceJson(report.device, t)},
          {"channel", command.channel},
          {"action", device::coverActionText(command.action)},
          {"position", goTo ? JsonDocument(command.position) : JsonDocument(nullptr)},
          {"cover", readBackJson(report.device, device::ChannelKind::Cover, command.channel)}};
}

// The brightness asked for is optional in the command itself, so on, off or toggle alone gives
// null without a test of the action; the brightness read back is under "light".
JsonDocument lightJson(const LightReport& report, const i18n::Translate& t) {
  const auto& command = report.command;
  return {{"device", deviceJson(report.device, t)},
          {"channel", command.channel},
          {"action", device::switchActionText(command.action)},
          {"brightness", optionalInteger(command.brightness)},
          {"light", readBackJson(report.device, device::ChannelKind::Light, command.channel)}};
}

JsonDocument projectsJson(std::span<const ProjectReport> projects) {
  auto list = JsonDocument::array();
  for (const auto& project : projects) {
    auto devices = JsonDocument::array();
    for (const auto& device : project.devices) devices.push_back(projectDeviceJson(device));
    list.push_back({{"id", project.id},
                    {"name", project.name},
                    {"active", project.active},
                    {"rooms", labelsJson(project.rooms)},
                    {"categories", labelsJson(project.categories)},
                    {"devices", std::move(devices)}});
  }
  return {{"projects", std::move(list)}};
}

// The same error object as in a device's "error" field, but at the top of the document, for a
// command that ended without a report.
JsonDocument failureJson(const CliFailure& failure, const i18n::Translate& t) {
  return {{"error", errorJson(failure.code, failure.message, t)}};
}

std::string formatJson(const JsonDocument& document) {
  // Indents by two spaces and leaves non-ASCII characters unescaped. With the replace handler,
  // bytes that are not valid UTF-8, as in a name a device reports, become the replacement
  // character; the default handler would throw.
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace velmora::cli
