#include "cli/text_output.hpp"

#include <string_view>

#include "cli/printable_text.hpp"
#include "core/text/js_number.hpp"

namespace velmora::cli {
namespace {

constexpr std::string_view COLUMN_GAP = "  ";
constexpr std::string_view INDENT = "  ";
constexpr std::string_view EM_DASH = " \u2014 ";

std::string joined(const std::vector<std::string>& items, std::string_view separator) {
  std::string text;
  for (const auto& item : items) {
    if (!text.empty()) text += separator;
    text += item;
  }
  return text;
}

std::string line(std::string_view indent, const std::vector<std::string>& columns) {
  return std::string(indent) + joined(columns, COLUMN_GAP) + "\n";
}

std::string channelName(int id, const i18n::Translate& t) {
  return t("cli.channel", {{"id", std::to_string(id)}});
}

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
  const auto& state = *report.state;
  if (state.error) {
    // The header already says that a protected device asks for a password.
    if (state.locked && report.device.authEnabled) return {};
    const auto failure = CliFailure::fromDeviceError(*state.error);
    return line(INDENT, {t(failure.message.key, failure.message.params)});
  }
  if (!state.status) return {};
  std::string text;
  for (const auto& channel : state.status->channels) {
    const auto onOff = channel.on ? t("device.on", {}) : t("device.off", {});
    text += line(INDENT, {channelName(channel.id, t), onOff});
  }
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
  if (channel.channel) columns.push_back(channelName(*channel.channel, t));
  columns.push_back(printableText(channel.label));
  if (!channel.room.empty())
    columns.push_back(t("cli.room", {{"name", printableText(channel.room)}}));
  if (!channel.category.empty()) {
    columns.push_back(t("cli.category", {{"name", printableText(channel.category)}}));
  }
  return line("    ", columns);
}

std::string labelLine(i18n::MessageKey key, const std::vector<project::Label>& labels,
                      const i18n::Translate& t) {
  if (labels.empty()) return {};
  std::vector<std::string> names;
  for (const auto& label : labels) names.push_back(printableText(label.name));
  return std::string(INDENT) + t(key, {}) + " " + joined(names, ", ") + "\n";
}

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
    std::vector<std::string> columns{
        printableText(report.network.interface) + std::string(EM_DASH) + report.range,
        report.network.ip};
    if (report.reason) columns.push_back(t("scan.presetBlocked", {{"reason", *report.reason}}));
    text += line({}, columns);
  }
  return text;
}

std::string deviceText(const DeviceReport& report, const i18n::Translate& t) {
  std::string text = deviceHeader(report.device, t);
  if (report.state) text += stateLines(report, t);
  return text;
}

std::string scanText(const ScanReport& report, const i18n::Translate& t) {
  if (report.devices.empty()) return nothingFound(report, t);
  std::string text;
  for (const auto& device : report.devices) text += deviceText(device, t);
  return text;
}

std::string switchText(const SwitchReport& report, const i18n::Translate& t) {
  return deviceText(report.device, t);
}

std::string projectsText(std::span<const ProjectReport> projects, const i18n::Translate& t) {
  if (projects.empty()) return t("cli.noProjects", {}) + "\n";
  std::string text;
  for (const auto& project : projects) text += projectText(project, t);
  return text;
}

std::string failureText(const CliFailure& failure, const i18n::Translate& t) {
  return printableText(t(failure.message.key, failure.message.params)) + "\n";
}

}  // namespace velmora::cli
