#include "core/device/device_urls.hpp"

#include <array>
#include <charconv>

#include "core/net/ipv4.hpp"

namespace velmora::device {

namespace {

bool isFirstGeneration(const DiscoveredDevice& device) { return device.generation == 1; }

// "http://<dotted>" written by the address formatter, never the device's own text.
std::optional<std::string> deviceOrigin(const DiscoveredDevice& device) {
  const auto address = net::parseIpv4(device.ip);
  if (!address) return std::nullopt;
  return "http://" + net::formatIpv4(*address);
}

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
    case SwitchAction::on:
      return "/rpc/Switch.Set?id=" + id + "&on=true";
    case SwitchAction::off:
      return "/rpc/Switch.Set?id=" + id + "&on=false";
    case SwitchAction::toggle:
      break;
  }
  return "/rpc/Switch.Toggle?id=" + id;
}

}  // namespace

std::optional<std::string> statusUrl(const DiscoveredDevice& device) {
  auto origin = deviceOrigin(device);
  if (!origin) return std::nullopt;
  return *origin + (isFirstGeneration(device) ? "/status" : "/rpc/Shelly.GetStatus");
}

std::optional<std::string> switchUrl(const DiscoveredDevice& device, int channel,
                                     SwitchAction action) {
  if (channel < 0) return std::nullopt;
  auto origin = deviceOrigin(device);
  if (!origin) return std::nullopt;
  return *origin + (isFirstGeneration(device) ? firstGenerationSwitchPath(channel, action)
                                              : laterGenerationSwitchPath(channel, action));
}

}  // namespace velmora::device
