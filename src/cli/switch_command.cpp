#include <optional>
#include <string>
#include <utility>

#include "cli/commands.hpp"
#include "cli/identify_at.hpp"
#include "cli/project_channel.hpp"
#include "cli/project_listing.hpp"
#include "cli/saved_projects.hpp"
#include "core/device/mac_address.hpp"

namespace velmora::cli {
namespace {

// The channel to switch: given by address and number, or by its name in a project, where the
// device is also known by its MAC.
struct SwitchTarget {
  std::string address;
  int channel = 0;
  std::optional<std::string> savedMac;
};

std::variant<SwitchTarget, CliFailure> switchTarget(const CommandContext& context) {
  const Invocation& invocation = context.invocation;
  if (!invocation.options.project) {
    return SwitchTarget{invocation.address, invocation.channel.value_or(0), std::nullopt};
  }
  const auto projects = listProjects(readSavedProjects(context.environment.dataFolder), context.t);
  auto named =
      findProjectChannel(projects, *invocation.options.project, invocation.channelName, context.t);
  if (auto* failure = std::get_if<CliFailure>(&named)) return std::move(*failure);
  const auto& found = std::get<NamedChannel>(named);
  return SwitchTarget{found.device->device.ip, found.channel, found.device->device.mac};
}

// A project keeps the address at which a device was last seen; by now another device may live
// there, and switching that one instead would be worse than not switching at all.
std::optional<CliFailure> checkSavedDevice(const SwitchTarget& target,
                                           const device::DiscoveredDevice& device) {
  if (!target.savedMac) return std::nullopt;
  const auto expected = device::normalizeMac(*target.savedMac);
  if (expected == device.mac) return std::nullopt;
  return CliFailure{"otherDevice",
                    {"cli.otherDevice",
                     {{"address", target.address}, {"found", device.mac}, {"expected", expected}}}};
}

}  // namespace

boost::asio::awaitable<CommandResult> runSwitch(const CommandContext& context) {
  auto chosen = switchTarget(context);
  if (auto* failure = std::get_if<CliFailure>(&chosen)) co_return std::move(*failure);
  const auto& target = std::get<SwitchTarget>(chosen);

  auto identified = co_await identifyAt(context.control, target.address);
  if (auto* failure = std::get_if<CliFailure>(&identified)) co_return std::move(*failure);
  auto& device = std::get<device::DiscoveredDevice>(identified);
  if (auto mismatch = checkSavedDevice(target, device)) co_return std::move(*mismatch);
  co_await learnPassword(context, device);
  const auto credentials = context.credentials.memory().find(device.mac);
  // As in the window, a device that asks for a password is not sent a switch request without one.
  if (device.authEnabled && !credentials) {
    co_return CliFailure::fromDeviceError(device::DeviceStateError{"locked", {}});
  }

  const auto action = context.invocation.action;
  const auto switched =
      co_await context.control.setSwitch(device, target.channel, action, credentials);
  if (!switched) {
    co_return CliFailure::fromDeviceError(device::DeviceStateError::from(switched.error()));
  }
  auto state = co_await readDeviceState(context, device);
  if (state.error) co_return CliFailure::fromDeviceError(*state.error);
  co_return Report{
      SwitchReport{DeviceReport{std::move(device), std::move(state)}, target.channel, action}};
}

}  // namespace velmora::cli
