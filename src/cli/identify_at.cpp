/*
 * Asks one address for /shelly and turns the reply into a discovered device, ending at the first
 * step that fails with that step's failure.
 */
#include "cli/identify_at.hpp"

#include "core/device/identify_device.hpp"
#include "core/text/json_bounded.hpp"

namespace velmora::cli {
namespace {

CliFailure deviceFailure(const device::DeviceError& error) {
  return CliFailure::fromDeviceError(device::DeviceStateError::from(error));
}

}  // namespace

boost::asio::awaitable<std::variant<device::DiscoveredDevice, CliFailure>> identifyAt(
    const device::DeviceControl& control, std::string address) {
  auto reply = co_await control.send("http://" + address + "/shelly");
  if (!reply) co_return deviceFailure(reply.error());
  const auto body = co_await (*reply)->readBody();
  // The head came but the rest did not, within the time limit: nobody answered in full.
  if (!body) co_return deviceFailure(device::DeviceError{device::DeviceErrorCode::Unreachable, {}});
  // Text that does not parse leaves the device empty too, so it ends as notShelly just as JSON
  // that identifyDevice turns down.
  const auto value = text::parseJsonBounded(*body);
  auto device = value ? device::identifyDevice(address, *value) : std::nullopt;
  if (!device) co_return CliFailure{"notShelly", {"cli.notShelly", {{"address", address}}}};
  co_return std::move(*device);
}

}  // namespace velmora::cli
