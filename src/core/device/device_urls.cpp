#include "core/device/device_urls.hpp"

#include <array>
#include <charconv>

#include "core/net/ipv4.hpp"

namespace velmora::device {

namespace {

bool isFirstGeneration(const DiscoveredDevice& device) { return device.generation == 1; }

constexpr std::string_view HTTP_SCHEME = "http://";

std::string decimal(int number) {
  std::array<char, 16> buffer{};
  const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number).ptr;
  return std::string(buffer.data(), end);
}

std::string firstGenerationSwitchPath(int channel, SwitchAction action) {
  return "/relay/" + decimal(channel) + "?turn=" + std::string(switchActionText(action));
}

std::string laterGenerationSwitchPath(int channel, SwitchAction action) {
  const std::string id = decimal(channel);
  switch (action) {
    case SwitchAction::On:
      return "/rpc/Switch.Set?id=" + id + "&on=true";
    case SwitchAction::Off:
      return "/rpc/Switch.Set?id=" + id + "&on=false";
    case SwitchAction::Toggle:
      break;
  }
  return "/rpc/Switch.Toggle?id=" + id;
}

}  // namespace

std::string DeviceUrl::text() const {
  return std::string(HTTP_SCHEME) + net::formatIpv4(host) + target;
}

std::optional<DeviceUrl> parseDeviceUrl(std::string_view url) {
  if (!url.starts_with(HTTP_SCHEME)) return std::nullopt;
  url.remove_prefix(HTTP_SCHEME.size());
  const auto slash = url.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto host = net::parseIpv4(url.substr(0, slash));
  if (!host) return std::nullopt;
  return DeviceUrl{*host, std::string(url.substr(slash))};
}

std::optional<DeviceUrl> statusUrl(const DiscoveredDevice& device) {
  const auto host = net::parseIpv4(device.ip);
  if (!host) return std::nullopt;
  return DeviceUrl{*host, isFirstGeneration(device) ? "/status" : "/rpc/Shelly.GetStatus"};
}

std::optional<DeviceUrl> switchUrl(const DiscoveredDevice& device, int channel,
                                   SwitchAction action) {
  if (channel < 0) return std::nullopt;
  const auto host = net::parseIpv4(device.ip);
  if (!host) return std::nullopt;
  return DeviceUrl{*host, isFirstGeneration(device) ? firstGenerationSwitchPath(channel, action)
                                                    : laterGenerationSwitchPath(channel, action)};
}

}  // namespace velmora::device
