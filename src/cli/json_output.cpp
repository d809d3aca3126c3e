#include "cli/json_output.hpp"

#include <cmath>
#include <cstdint>
#include <optional>

#include "core/device/switch_action.hpp"

namespace velmora::cli {
namespace {

JsonDocument optionalText(const std::optional<std::string>& text) {
  return text ? JsonDocument(*text) : JsonDocument(nullptr);
}

JsonDocument textOrNull(const std::string& text) {
  return text.empty() ? JsonDocument(nullptr) : JsonDocument(text);
}

// A generation is a JSON number from the device: whole numbers stay whole (2, not 2.0).
JsonDocument generationJson(double generation) {
  constexpr double LIMIT = 9007199254740992.0;  // 2^53: every whole double below is exact
  if (std::isfinite(generation) && std::trunc(generation) == generation &&
      std::fabs(generation) < LIMIT) {
    return static_cast<std::int64_t>(generation);
  }
  return generation;
}

JsonDocument paramsJson(const i18n::MessageParams& params) {
  auto object = JsonDocument::object();
  for (const auto& [name, value] : params) object[name] = value;
  return object;
}

JsonDocument errorJson(const std::string& code, const i18n::MessageRef& message,
                       const i18n::Translate& t) {
  return {{"code", code},
          {"message", t(message.key, message.params)},
          {"params", paramsJson(message.params)}};
}

JsonDocument statusJsonOf(const device::DeviceStatus& status) {
  auto channels = JsonDocument::array();
  for (const auto& channel : status.channels) {
    channels.push_back({{"id", channel.id}, {"on", channel.on}});
  }
  return {{"channels", std::move(channels)}, {"unsupported", status.unsupported}};
}

JsonDocument labelsJson(const std::vector<project::Label>& labels) {
  auto list = JsonDocument::array();
  for (const auto& label : labels) list.push_back({{"id", label.id}, {"name", label.name}});
  return list;
}

JsonDocument projectDeviceJson(const ProjectDevice& saved) {
  const auto& device = saved.device;
  auto channels = JsonDocument::array();
  for (const auto& channel : saved.channels) {
    channels.push_back(
        {{"channel", channel.channel ? JsonDocument(*channel.channel) : JsonDocument(nullptr)},
         {"label", channel.label},
         {"name", textOrNull(channel.name)},
         {"room", textOrNull(channel.room)},
         {"category", textOrNull(channel.category)}});
  }
  return {{"mac", device.mac},
          {"ip", device.ip},
          {"model", device.model},
          {"generation", generationJson(device.generation)},
          {"name", optionalText(device.name)},
          {"protected", device.authEnabled},
          {"firmware", optionalText(device.firmware)},
          {"channels", std::move(channels)}};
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

JsonDocument deviceJson(const DeviceReport& report, const i18n::Translate& t) {
  const auto& device = report.device;
  JsonDocument status = nullptr;
  JsonDocument error = nullptr;
  if (report.state && report.state->status) status = statusJsonOf(*report.state->status);
  if (report.state && report.state->error) {
    const auto failure = CliFailure::fromDeviceError(*report.state->error);
    error = errorJson(failure.code, failure.message, t);
  }
  return {{"ip", device.ip},
          {"mac", device.mac},
          {"model", device.model},
          {"generation", generationJson(device.generation)},
          {"name", optionalText(device.name)},
          {"protected", device.authEnabled},
          {"firmware", optionalText(device.firmware)},
          {"status", std::move(status)},
          {"error", std::move(error)}};
}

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
  JsonDocument on = nullptr;
  const auto& state = report.device.state;
  if (state && state->status) {
    for (const auto& channel : state->status->channels) {
      if (channel.id == report.channel) on = channel.on;
    }
  }
  return {{"device", deviceJson(report.device, t)},
          {"channel", report.channel},
          {"action", device::switchActionText(report.action)},
          {"on", std::move(on)}};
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

JsonDocument failureJson(const CliFailure& failure, const i18n::Translate& t) {
  return {{"error", errorJson(failure.code, failure.message, t)}};
}

std::string formatJson(const JsonDocument& document) {
  return document.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace velmora::cli
