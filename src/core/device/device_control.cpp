#include "core/device/device_control.hpp"

#include <optional>
#include <string>
#include <utility>

#include "core/device/device_reply_json.hpp"
#include "core/device/device_urls.hpp"
#include "core/device/parse_status.hpp"
#include "core/net/ipv4.hpp"

namespace velmora::device {

namespace {

constexpr std::string_view HTTP_SCHEME = "http://";

struct RequestAddress {
  std::string host;
  std::string target;
};

// Splits "http://<dotted IPv4>/<target>". Anything else (another scheme, a host name, a port, no
// path) gives none, so that such a text never leads to a connection or a name lookup.
std::optional<RequestAddress> splitDeviceUrl(std::string_view url) {
  if (!url.starts_with(HTTP_SCHEME)) return std::nullopt;
  url.remove_prefix(HTTP_SCHEME.size());
  const auto slash = url.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const auto host = url.substr(0, slash);
  if (!net::parseIpv4(host)) return std::nullopt;
  return RequestAddress{std::string(host), std::string(url.substr(slash))};
}

DeviceError unreachable() { return DeviceError{DeviceErrorCode::unreachable, {}}; }

}  // namespace

DeviceControl::DeviceControl(std::shared_ptr<DeviceHttp> http) : m_http(std::move(http)) {}

boost::asio::awaitable<DeviceResult<std::unique_ptr<DeviceReply>>> DeviceControl::send(
    std::string_view url) const {
  auto address = splitDeviceUrl(url);
  if (!address) co_return unreachable();
  auto reply =
      co_await m_http->get(std::move(address->host), std::move(address->target), DEVICE_TIME_LIMIT);
  if (!reply) co_return unreachable();
  const unsigned status = (*reply)->status();
  // A 401 is outside 200 to 299 as well, so it must be told apart first.
  if (status == 401) co_return DeviceError{DeviceErrorCode::locked, {}};
  if (status < 200 || status > 299) co_return DeviceError::httpStatus(status);
  co_return std::move(*reply);
}

boost::asio::awaitable<DeviceResult<DeviceStatus>> DeviceControl::getStatus(
    const DiscoveredDevice& device) const {
  const auto url = statusUrl(device);
  const double generation = device.generation;
  if (!url) co_return unreachable();
  auto reply = co_await send(*url);
  if (!reply) co_return reply.error();
  const auto body = co_await (*reply)->readBody();
  if (!body) co_return DeviceError{DeviceErrorCode::badJson, {}};
  const auto value = parseDeviceReply(*body);
  if (!value) co_return DeviceError{DeviceErrorCode::badJson, {}};
  auto status = parseStatus(generation, *value);
  if (!status) co_return DeviceError{DeviceErrorCode::badStatus, {}};
  co_return std::move(*status);
}

boost::asio::awaitable<DeviceResult<void>> DeviceControl::setSwitch(const DiscoveredDevice& device,
                                                                    int channel,
                                                                    SwitchAction action) const {
  const auto url = switchUrl(device, channel, action);
  if (!url) co_return unreachable();
  const auto reply = co_await send(*url);
  if (!reply) co_return reply.error();
  co_return DeviceResult<void>{};
}

}  // namespace velmora::device
