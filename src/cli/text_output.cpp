/*
 * Turns the reports of the commands into strings and writes nothing itself. The public functions
 * at the end hand their report to helpers that gather columns, and line() joins the columns into
 * one indented line with its break. Optional values that are missing add no column, so lines of
 * the same sort can differ in length. Nothing is kept between calls; the translator is passed down
 * to each helper that needs words.
 */
#include "cli/text_output.hpp"

#include <string_view>

#include "cli/printable_text.hpp"
#include "cli/read_back.hpp"
#include "core/i18n/format_number.hpp"
#include "core/text/js_number.hpp"

namespace velmora::cli {
namespace {

// Two spaces, so that columns stay distinct from the single spaces inside one, as in "Position
// 40%".
constexpr std::string_view COLUMN_GAP = "  ";
constexpr std::string_view INDENT = "  ";
constexpr std::string_view EM_DASH = " \u2014 ";
// Stands for a state that the device did not report.
constexpr std::string_view NOT_REPORTED = "\u2014";

// The separator is added only once there is text before it: "a" and "b" with ", " give "a, b".
// Empty items at the front therefore leave no separator, while an empty one further on leaves two
// in a row.
std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (const auto& item : items) {
    if (!text.empty()) text += separator;
    text += item;
  }
  return text;
}

// Columns are not padded to a common width, so they do not line up from one line to the next.
std::string line(std::string_view indent, const std::vector<std::string>& columns) {
  return std::string(indent) + joined(columns, COLUMN_GAP) + "\n";
}

// The plain form by number alone; the overload that takes a kind falls back to it for switches.
std::string channelName(int id, const i18n::Translate& t) {
  return t("cli.channel", {{"id", std::to_string(id)}});
}

// How the tool names a channel of each kind: the number that the cover and light commands take,
// so that what status shows can be typed back.
std::string channelName(device::ChannelKind kind, int id, const i18n::Translate& t) {
  switch (kind) {
    case device::ChannelKind::Cover:
      return t("cli.cover", {{"id", std::to_string(id)}});
    case device::ChannelKind::Light:
      return t("cli.light", {{"id", std::to_string(id)}});
    // Leaves the switch for the plain channel name below, which also serves as the result for a
    // value outside the enum.
    case device::ChannelKind::Switch:
      break;
  }
  return channelName(id, t);
}

i18n::MessageKey coverStateKey(device::CoverState state) {
  switch (state) {
    case device::CoverState::Open:
      return "cover.stateOpen";
    case device::CoverState::Closed:
      return "cover.stateClosed";
    case device::CoverState::Opening:
      return "cover.stateOpening";
    case device::CoverState::Closing:
      return "cover.stateClosing";
    case device::CoverState::Stopped:
      return "cover.stateStopped";
    // Shares the return after the switch, so that each path yields a key. Without a default label
    // the compiler can warn when a new state is not handled.
    case device::CoverState::Calibrating:
      break;
  }
  return "cover.stateCalibrating";
}

// "Position 40%": the reading's name, so that a position and a brightness are told apart.
std::string percentText(i18n::MessageKey name, int percent, const i18n::Translate& t) {
  return t(name, {}) + " " + i18n::formatPercent(t, percent);
}

// A channel's name and what is known of it, each in a column of its own, numbers in the
// language's form as the window shows them; what the device did not report is left out rather
// than guessed.
std::vector<std::string> channelColumns(const device::Channel& channel, const i18n::Translate& t) {
  std::vector<std::string> columns{channelName(channel.kind, channel.id, t)};
  // A cover gets no on or off text. Its state and position are separate readings, so either may
  // appear without the other.
  if (channel.kind == device::ChannelKind::Cover) {
    if (channel.cover) columns.push_back(t(coverStateKey(*channel.cover), {}));
    if (channel.position) columns.push_back(percentText("cover.position", *channel.position, t));
  } else {
    // Here on or off is always shown, before any brightness: a light that is on at 40 gives its
    // name, the "on" text and then the brightness as 40%.
    columns.push_back(channel.on ? t("device.on", {}) : t("device.off", {}));
    if (channel.brightness) {
      columns.push_back(percentText("light.brightness", *channel.brightness, t));
    }
  }
  if (channel.power) columns.push_back(i18n::formatPower(t, *channel.power));
  return columns;
}

// The phases of a three-phase meter are named A, B and C, as the devices name them.
std::string phaseName(std::size_t index) {
  // Index 0 gives A and index 2 gives C; the remainder keeps the result a letter, so index 26
  // starts again at A.
  return std::string(1, static_cast<char>('A' + static_cast<int>(index % 26)));
}

std::vector<std::string> meterColumns(const device::Meter& meter, const i18n::Translate& t) {
  std::vector<std::string> columns{t("cli.meter", {{"component", printableText(meter.component)},
                                                   {"id", std::to_string(meter.id)}})};
  if (meter.power) columns.push_back(i18n::formatPower(t, *meter.power));
  // Phases follow the meter's own power and are named by position: two entries give columns for A
  // and B.
  for (std::size_t index = 0; index < meter.phasePowers.size(); ++index) {
    columns.push_back(t("meter.phase", {{"phase", phaseName(index)}}) + " " +
                      i18n::formatPower(t, meter.phasePowers[index]));
  }
  return columns;
}

// One line for a command that changed a channel: the device and the channel as read back after
// it, or a dash when the status read back does not name the channel.
std::string resultLine(const DeviceReport& report, device::ChannelKind kind, int id,
                       const i18n::Translate& t) {
  std::vector<std::string> columns{report.device.ip, printableText(report.device.mac)};
  if (const auto* channel = readBackChannel(report, kind, id)) {
    // The returned vector lives until the loop ends, so its strings can be moved out instead of
    // copied.
    for (auto& column : channelColumns(*channel, t)) columns.push_back(std::move(column));
  } else {
    // There is no channel to describe, so the name is built from the kind and number that the
    // command was given.
    columns.push_back(channelName(kind, id, t));
    columns.emplace_back(NOT_REPORTED);
  }
  return line({}, columns);
}

// Address, MAC, model and generation are always present and come first, so these four keep their
// places whether or not a name or the protected mark follows.
std::string deviceHeader(const device::DiscoveredDevice& device, const i18n::Translate& t) {
  std::vector<std::string> columns{
      device.ip, printableText(device.mac), printableText(device.model),
      t("device.generation", {{"generation", text::formatJsNumber(device.generation)}})};
  if (device.name) columns.push_back(printableText(*device.name));
  if (device.authEnabled) columns.push_back(t("device.protected", {}));
  return line({}, columns);
}

// The lines under a device once its status was asked for: its channels, or what it has that
// cannot be switched, or why the status could not be read.
std::string stateLines(const DeviceReport& report, const i18n::Translate& t) {
  // The caller must have checked that the state is set, as deviceText does.
  const auto& state = *report.state;
  // An error is handled first and ends the function, so no channels or meters are listed beside
  // it.
  if (state.error) {
    // The header already says that a protected device asks for a password.
    if (state.locked && report.device.authEnabled) return {};
    // Going through CliFailure gives the error the same message that runStatus reports for it.
    const auto failure = CliFailure::fromDeviceError(*state.error);
    return line(INDENT, {t(failure.message.key, failure.message.params)});
  }
  // Neither an error nor a status: there is nothing to add under the header.
  if (!state.status) return {};
  std::string text;
  for (const auto& channel : state.status->channels)
    text += line(INDENT, channelColumns(channel, t));
  for (const auto& meter : state.status->meters) text += line(INDENT, meterColumns(meter, t));
  // Meters do not count as channels here: a device that has only meters lists them and then still
  // gets this line. Unsupported kinds "a" and "b" are named as "a, b"; with none to name, the
  // general text is used.
  if (state.status->channels.empty()) {
    const auto kinds = joined(state.status->unsupported, ", ");
    text += line(INDENT,
                 {kinds.empty() ? t("device.unsupported", {})
                                : t("device.unsupportedWith", {{"kinds", printableText(kinds)}})});
  }
  return text;
}

std::string nothingFound(const ScanReport& report, const i18n::Translate& t) {
  std::string text = t("empty.title", {{"range", net::formatRange(report.range)}}) + "\n";
  struct Tip {
    i18n::MessageKey title;
    i18n::MessageKey body;
  };
  // Each pair becomes one line, title before body, in the order of this table.
  static constexpr Tip TIPS[] = {{"empty.rangeTitle", "empty.rangeText"},
                                 {"empty.vpnTitle", "empty.vpnText"},
                                 {"empty.timeoutTitle", "empty.timeoutText"}};
  for (const auto& [title, body] : TIPS) {
    text += std::string("- ") + t(title, {}) + " " + t(body, {}) + "\n";
  }
  return text;
}

std::string projectChannelLine(const ProjectChannel& channel, const i18n::Translate& t) {
  std::vector<std::string> columns;
  // A saved channel may have no number; its line then starts with the label.
  if (channel.channel) {
    columns.push_back(channelName(channel.kind, *channel.channel, t));
  }
  columns.push_back(printableText(channel.label));
  if (!channel.room.empty())
    columns.push_back(t("cli.room", {{"name", printableText(channel.room)}}));
  if (!channel.category.empty()) {
    columns.push_back(t("cli.category", {{"name", printableText(channel.category)}}));
  }
  // Four spaces put the channel one step below its device, which is indented by two.
  return line("    ", columns);
}

std::string labelLine(i18n::MessageKey key, const std::vector<project::Label>& labels,
                      const i18n::Translate& t) {
  // No labels give no line at all, rather than a heading with nothing after it.
  if (labels.empty()) return {};
  std::vector<std::string> names;
  for (const auto& label : labels) names.push_back(printableText(label.name));
  return std::string(INDENT) + t(key, {}) + " " + joined(names, ", ") + "\n";
}

// The name line comes first, then the rooms and categories, then each device directly followed by
// its channels; only this order and the indent show which channel belongs to which device.
std::string projectText(const ProjectReport& project, const i18n::Translate& t) {
  std::string text = printableText(project.name);
  if (project.active) text += " " + t("cli.activeProject", {});
  text += "\n";
  text += labelLine("rooms.label", project.rooms, t);
  text += labelLine("categories.label", project.categories, t);
  for (const auto& saved : project.devices) {
    const auto& device = saved.device;
    std::vector<std::string> columns{printableText(device.ip), printableText(device.mac),
                                     printableText(device.model)};
    if (device.name) columns.push_back(printableText(*device.name));
    text += line(INDENT, columns);
    for (const auto& channel : saved.channels) text += projectChannelLine(channel, t);
  }
  return text;
}

}  // namespace

std::string networksText(std::span<const NetworkReport> networks, const i18n::Translate& t) {
  if (networks.empty()) return t("scan.noNetworks", {}) + "\n";
  std::string text;
  for (const auto& report : networks) {
    // Interface and range share the first column, joined by the dash; the machine's own address on
    // that network is the second.
    std::vector<std::string> columns{
        printableText(report.network.interface) + std::string(EM_DASH) + report.range,
        report.network.ip};
    // The reason is finished text rather than a message key, so it goes in as a parameter of the
    // translated note.
    if (report.reason) columns.push_back(t("scan.presetBlocked", {{"reason", *report.reason}}));
    text += line({}, columns);
  }
  return text;
}

std::string deviceText(const DeviceReport& report, const i18n::Translate& t) {
  std::string text = deviceHeader(report.device, t);
  // A scan told not to read statuses leaves the state unset, and the device is then its header
  // line alone.
  if (report.state) text += stateLines(report, t);
  return text;
}

std::string scanText(const ScanReport& report, const i18n::Translate& t) {
  // An empty result is answered with the scanned range and the tips, so the output is not blank.
  if (report.devices.empty()) return nothingFound(report, t);
  std::string text;
  for (const auto& device : report.devices) text += deviceText(device, t);
  return text;
}

std::string switchText(const SwitchReport& report, const i18n::Translate& t) {
  // Prints the whole device as read back, with all its reported channels, not just the one that
  // was switched.
  return deviceText(report.device, t);
}

std::string coverText(const CoverReport& report, const i18n::Translate& t) {
  // The number comes from the command, so the line names the requested cover even when the status
  // read back lacks it.
  return resultLine(report.device, device::ChannelKind::Cover, report.command.channel, t);
}

std::string lightText(const LightReport& report, const i18n::Translate& t) {
  // The kind goes along with the number because the channel is looked up by both.
  return resultLine(report.device, device::ChannelKind::Light, report.command.channel, t);
}

std::string projectsText(std::span<const ProjectReport> projects, const i18n::Translate& t) {
  if (projects.empty()) return t("cli.noProjects", {}) + "\n";
  std::string text;
  for (const auto& project : projects) text += projectText(project, t);
  return text;
}

std::string failureText(const CliFailure& failure, const i18n::Translate& t) {
  // The filter runs over the finished message, so the values filled into it are covered too; the
  // line break is added afterwards.
  return printableText(t(failure.message.key, failure.message.params)) + "\n";
}

}  // namespace velmora::cli
