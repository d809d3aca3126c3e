/*
 * Turns device requests into plain HTTP addresses. The public functions check their input and
 * parse the device's ip, then a path builder is chosen by generation and, for commands, by the
 * type held in the variant. The builders format numbers as they come, so channel and position must
 * be checked before they are called. DeviceUrl::text and parseDeviceUrl convert between the parsed
 * and the written form.
 */
#include "core/device/device_urls.hpp"

#include <array>
#include <charconv>

#include "core/net/ipv4.hpp"

namespace velmora::device {

namespace {

// The generation is a double and is compared exactly: 2, 2.5 and even 0 all take the later RPC
// paths.
bool isFirstGeneration(const DiscoveredDevice& device) { return device.generation == 1; }

constexpr std::string_view HTTP_SCHEME = "http://";

std::string decimal(int number) {
  // Sixteen characters hold any 32-bit int, whose longest form, -2147483648, takes 11. to_chars
  // writes no terminator, so the returned end pointer sets the length.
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
    // Toggle leaves the switch for the return below it, which also gives the function a result for
    // a value outside the enum.
    case SwitchAction::Toggle:
      break;
  }
  return "/rpc/Switch.Toggle?id=" + id;
}

std::string firstGenerationCoverPath(const CoverCommand& command) {
  std::string path = "/roller/" + decimal(command.channel) + "?go=";
  // GoTo is handled apart because it needs a second parameter: channel 0 and position 40 give
  // "/roller/0?go=to_pos&roller_pos=40".
  if (command.action == CoverAction::GoTo) {
    return path + "to_pos&roller_pos=" + decimal(command.position);
  }
  return path + std::string(coverActionText(command.action));
}

std::string laterGenerationCoverPath(const CoverCommand& command) {
  const std::string id = decimal(command.channel);
  switch (command.action) {
    case CoverAction::Open:
      return "/rpc/Cover.Open?id=" + id;
    case CoverAction::Close:
      return "/rpc/Cover.Close?id=" + id;
    // Stop shares the return after the switch, so a value outside the enum would stop the cover
    // rather than move it.
    case CoverAction::Stop:
      break;
    case CoverAction::GoTo:
      return "/rpc/Cover.GoToPosition?id=" + id + "&pos=" + decimal(command.position);
  }
  return "/rpc/Cover.Stop?id=" + id;
}

// Switching a light off with a brightness would change what it comes back on with later, which
// nobody asked for: the brightness goes with On and Toggle only.
std::optional<int> sentBrightness(const LightCommand& command) {
  if (command.action == SwitchAction::Off) return std::nullopt;
  return command.brightness;
}

// A toggle stays a toggle here even with a brightness, which is simply appended; the later
// generation's builder turns that case into switching on.
std::string firstGenerationLightPath(const LightCommand& command) {
  std::string path = "/light/" + decimal(command.channel) + "?turn=" +
                     std::string(switchActionText(command.action));
  if (const auto brightness = sentBrightness(command)) path += "&brightness=" + decimal(*brightness);
  return path;
}

std::string laterGenerationLightPath(const LightCommand& command) {
  const std::string id = decimal(command.channel);
  const auto brightness = sentBrightness(command);
  if (command.action == SwitchAction::Toggle && !brightness) return "/rpc/Light.Toggle?id=" + id;
  // A toggle with a brightness asks for the light on at that brightness: Light.Toggle takes no
  // brightness, and a light being dimmed is meant to be seen.
  std::string path = "/rpc/Light.Set?id=" + id + "&on=";
  // On and a toggle with a brightness both end here as true. Toggle on channel 0 with brightness
  // 40 gives "/rpc/Light.Set?id=0&on=true&brightness=40".
  path += command.action == SwitchAction::Off ? "false" : "true";
  if (brightness) path += "&brightness=" + decimal(*brightness);
  return path;
}

std::string commandPath(bool firstGeneration, const ChannelCommand& command) {
  if (const auto* cover = std::get_if<CoverCommand>(&command)) {
    return firstGeneration ? firstGenerationCoverPath(*cover) : laterGenerationCoverPath(*cover);
  }
  if (const auto* light = std::get_if<LightCommand>(&command)) {
    return firstGeneration ? firstGenerationLightPath(*light) : laterGenerationLightPath(*light);
  }
  // std::get throws when the variant holds another type, so a new kind of command needs its own
  // branch above this line.
  const auto& toSwitch = std::get<SwitchCommand>(command);
  return firstGeneration ? firstGenerationSwitchPath(toSwitch.channel, toSwitch.action)
                         : laterGenerationSwitchPath(toSwitch.channel, toSwitch.action);
}

}  // namespace

std::string DeviceUrl::text() const {
  // No separator is added: the target must bring its own leading slash, as the builders and
  // parseDeviceUrl provide.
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
  // The path builder would write a negative number into the path unchanged, so it is refused here.
  if (channel < 0) return std::nullopt;
  const auto host = net::parseIpv4(device.ip);
  if (!host) return std::nullopt;
  return DeviceUrl{*host, isFirstGeneration(device) ? firstGenerationSwitchPath(channel, action)
                                                    : laterGenerationSwitchPath(channel, action)};
}

}  // namespace velmora::device

namespace velmora::device {

std::optional<DeviceUrl> commandUrl(const DiscoveredDevice& device,
                                    const ChannelCommand& command) {
  // Validation comes first because commandPath and its builders do not check channel, position or
  // brightness again.
  if (!isValidCommand(command)) return std::nullopt;
  const auto host = net::parseIpv4(device.ip);
  if (!host) return std::nullopt;
  return DeviceUrl{*host, commandPath(isFirstGeneration(device), command)};
}

}  // namespace velmora::device
