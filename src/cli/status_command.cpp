/*
 * Identifies the device at the given address, reads its state through a store made for that one
 * read, and turns a failed identification or a state error into the command's failure.
 */
#include <utility>

#include "cli/commands.hpp"
#include "cli/identify_at.hpp"
#include "core/device/device_state_store.hpp"

namespace velmora::cli {

boost::asio::awaitable<device::DeviceState> readDeviceState(
    const CommandContext& context, const device::DiscoveredDevice& device) {
  // Runs before the read, so that whatever it puts into the credential memory is there when
  // loadStatus needs it.
  co_await learnPassword(context, device);
  device::DeviceStateStore states(context.control, context.credentials.memory());
  co_await states.loadStatus(device);
  co_return states.stateFor(device.mac);
}

boost::asio::awaitable<CommandResult> runStatus(const CommandContext& context) {
  auto identified = co_await identifyAt(context.control, context.invocation.address);
  if (auto* failure = std::get_if<CliFailure>(&identified)) co_return std::move(*failure);
  auto& device = std::get<device::DiscoveredDevice>(identified);
  // device refers into identified and is still needed here, so it is moved into the report only
  // after this read has ended.
  auto state = co_await readDeviceState(context, device);
  if (state.error) co_return CliFailure::fromDeviceError(*state.error);
  co_return Report{DeviceReport{std::move(device), std::move(state)}};
}

}  // namespace velmora::cli
