#include <optional>
#include <string>
#include <utility>

#include "cli/commands.hpp"
#include "cli/identify_at.hpp"
#include "cli/invocation_command.hpp"
#include "cli/project_channel.hpp"
#include "cli/project_listing.hpp"
#include "cli/saved_projects.hpp"
#include "core/device/mac_address.hpp"

namespace velmora::cli {
namespace {

// The channel to change: given by address and number, or by its name in a project, where the
// device is also known by its MAC.
struct ControlTarget {
  std::string address;
  int channel = 0;
  std::optional<std::string> savedMac;
};

std::variant<ControlTarget, CliFailure> controlTarget(const CommandContext& context) {
  const Invocation& invocation = context.invocation;
  if (!invocation.options.project) {
    return ControlTarget{invocation.address, invocation.channel.value_or(0), std::nullopt};
  }
  const auto projects = listProjects(readSavedProjects(context.environment.dataFolder), context.t);
  auto named = findProjectChannel(projects, *invocation.options.project, invocation.channelName,
                                  channelKindOf(invocation.command), context.t);
  if (auto* failure = std::get_if<CliFailure>(&named)) return std::move(*failure);
  const auto& found = std::get<NamedChannel>(named);
  return ControlTarget{found.device->device.ip, found.channel, found.device->device.mac};
}

// A project keeps the address at which a device was last seen; by now another device may live
// there, and changing that one instead would be worse than not changing anything at all.
std::optional<CliFailure> checkSavedDevice(const ControlTarget& target,
                                           const device::DiscoveredDevice& device) {
  if (!target.savedMac) return std::nullopt;
  const auto expected = device::normalizeMac(*target.savedMac);
  if (expected == device.mac) return std::nullopt;
  return CliFailure{"otherDevice",
                    {"cli.otherDevice",
                     {{"address", target.address}, {"found", device.mac}, {"expected", expected}}}};
}

// A command as it was sent, and the device's state as read back after it.
struct Controlled {
  DeviceReport device;
  device::ChannelCommand command;
};

// Finds the channel, sends it the invocation's command (signed in as a status read is) and reads
// the device's state back, so that the report shows what the device did rather than what it was
// asked.
boost::asio::awaitable<std::variant<Controlled, CliFailure>> control(
    const CommandContext& context) {
  auto chosen = controlTarget(context);
  if (auto* failure = std::get_if<CliFailure>(&chosen)) co_return std::move(*failure);
  const auto& target = std::get<ControlTarget>(chosen);

  auto identified = co_await identifyAt(context.control, target.address);
  if (auto* failure = std::get_if<CliFailure>(&identified)) co_return std::move(*failure);
  auto& device = std::get<device::DiscoveredDevice>(identified);
  if (auto mismatch = checkSavedDevice(target, device)) co_return std::move(*mismatch);
  co_await learnPassword(context, device);
  const auto credentials = context.credentials.memory().find(device.mac);
  // As in the window, a device that asks for a password is not sent a command without one.
  if (device.authEnabled && !credentials) {
    co_return CliFailure::fromDeviceError(device::DeviceStateError{"locked", {}});
  }

  auto command = channelCommandFor(context.invocation, target.channel);
  const auto sent = co_await context.control.sendCommand(device, command, credentials);
  if (!sent) co_return CliFailure::fromDeviceError(device::DeviceStateError::from(sent.error()));
  auto state = co_await readDeviceState(context, device);
  if (state.error) co_return CliFailure::fromDeviceError(*state.error);
  co_return Controlled{DeviceReport{std::move(device), std::move(state)}, std::move(command)};
}

}  // namespace

boost::asio::awaitable<CommandResult> runSwitch(const CommandContext& context) {
  auto controlled = co_await control(context);
  if (auto* failure = std::get_if<CliFailure>(&controlled)) co_return std::move(*failure);
  auto& done = std::get<Controlled>(controlled);
  const auto& command = std::get<device::SwitchCommand>(done.command);
  co_return Report{SwitchReport{std::move(done.device), command.channel, command.action}};
}

boost::asio::awaitable<CommandResult> runCover(const CommandContext& context) {
  auto controlled = co_await control(context);
  if (auto* failure = std::get_if<CliFailure>(&controlled)) co_return std::move(*failure);
  auto& done = std::get<Controlled>(controlled);
  co_return Report{
      CoverReport{std::move(done.device), std::get<device::CoverCommand>(done.command)}};
}

boost::asio::awaitable<CommandResult> runLight(const CommandContext& context) {
  auto controlled = co_await control(context);
  if (auto* failure = std::get_if<CliFailure>(&controlled)) co_return std::move(*failure);
  auto& done = std::get<Controlled>(controlled);
  co_return Report{
      LightReport{std::move(done.device), std::get<device::LightCommand>(done.command)}};
}

}  // namespace velmora::cli
