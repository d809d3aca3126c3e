/*
 * Carries out status reads and channel commands as GET requests and turns each outcome into a
 * DeviceResult. The requests all meet in sendFor, which adds the shared transport, nonce store and
 * time limit and leaves the exchange to sendSigned. A status read goes on to fetch and parse the
 * body, while a command ends with the reply head. digestRealm reads the same nonce store, so it
 * reflects exchanges made through this object.
 */
#include "core/device/device_control.hpp"

#include <optional>
#include <string>
#include <utility>

#include "core/device/device_reply_json.hpp"
#include "core/device/device_urls.hpp"
#include "core/device/parse_status.hpp"
#include "core/device/signed_request.hpp"
#include "core/net/ipv4.hpp"
#include "core/text/json_bounded.hpp"

namespace velmora::device {

namespace {

DeviceError unreachable() { return DeviceError{DeviceErrorCode::Unreachable, {}}; }

}  // namespace

DeviceControl::DeviceControl(std::shared_ptr<DeviceHttp> http, std::chrono::milliseconds timeLimit)
    : m_http(std::move(http)), m_timeLimit(timeLimit) {}

boost::asio::awaitable<DeviceResult<std::unique_ptr<DeviceReply>>> DeviceControl::send(
    std::string_view url) const {
  // A named local, not a temporary: GCC 12 mishandles temporaries that live across a co_await.
  // Without credentials the device's fields are not read.
  const DiscoveredDevice anyDevice;
  // The text is parsed before the first co_await, so url is not read once the request is under
  // way.
  auto address = parseDeviceUrl(url);
  if (!address) co_return unreachable();
  co_return co_await sendFor(anyDevice, std::move(*address), nullptr);
}

boost::asio::awaitable<DeviceResult<std::unique_ptr<DeviceReply>>> DeviceControl::sendFor(
    const DiscoveredDevice& device, DeviceUrl url,
    auth::SharedCredentials credentials) const {
  co_return co_await sendSigned(*m_http, *m_nonces, device, std::move(url), std::move(credentials),
                                m_timeLimit);
}

boost::asio::awaitable<DeviceResult<DeviceStatus>> DeviceControl::getStatus(
    const DiscoveredDevice& device, auth::SharedCredentials credentials) const {
  const auto url = statusUrl(device);
  // Copied before the first co_await, so that parsing the reply does not go back to the caller's
  // device.
  const double generation = device.generation;
  if (!url) co_return unreachable();
  auto reply = co_await sendFor(device, *url, std::move(credentials));
  if (!reply) co_return reply.error();
  // The reply stays in a local of this coroutine because its body is still on the connection and
  // is read through it.
  const auto body = co_await (*reply)->readBody();
  if (!body) co_return DeviceError{DeviceErrorCode::BadJson, {}};
  const auto value = parseDeviceReply(*body);
  if (!value) co_return DeviceError{DeviceErrorCode::BadJson, {}};
  auto status = parseStatus(generation, *value);
  // A body of [] is valid JSON and passes the check above, but it is not an object and ends here.
  if (!status) co_return DeviceError{DeviceErrorCode::BadStatus, {}};
  co_return std::move(*status);
}

boost::asio::awaitable<DeviceResult<void>> DeviceControl::setSwitch(
    const DiscoveredDevice& device, int channel, SwitchAction action,
    auth::SharedCredentials credentials) const {
  co_return co_await sendCommand(device, SwitchCommand{channel, action}, std::move(credentials));
}

boost::asio::awaitable<DeviceResult<void>> DeviceControl::sendCommand(
    const DiscoveredDevice& device, ChannelCommand command,
    auth::SharedCredentials credentials) const {
  const auto url = commandUrl(device, command);
  if (!url) co_return unreachable();
  const auto reply = co_await sendFor(device, *url, std::move(credentials));
  if (!reply) co_return reply.error();
  co_return DeviceResult<void>{};
}

std::optional<std::string> DeviceControl::digestRealm(std::string_view mac) const {
  return m_nonces->realmOf(mac);
}

}  // namespace velmora::device
