#pragma once

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/auth/credentials.hpp"
#include "core/auth/digest_nonces.hpp"
#include "core/device/channel_command.hpp"
#include "core/device/device_http.hpp"
#include "core/device/device_result.hpp"
#include "core/device/device_status.hpp"
#include "core/device/device_urls.hpp"
#include "core/device/discovered_device.hpp"
#include "core/device/switch_action.hpp"

namespace velmora::device {

// The time limit of status and switch requests: the connect timeout and the deadline of the
// whole exchange, body included.
inline constexpr std::chrono::milliseconds DEVICE_TIME_LIMIT{5000};

// Status reads and switch commands, each one GET through the device transport (signed in when
// credentials are given, see sendSigned), every failure classified as a DeviceError. Any number
// may run at once. The only state it keeps is each device's last Digest nonce, a cache that
// saves a round trip.
class DeviceControl {
 public:
  // timeLimit is for callers that need an answer sooner or can wait longer than the program's
  // usual limit (the command-line tool's --timeout); everything else keeps DEVICE_TIME_LIMIT.
  explicit DeviceControl(std::shared_ptr<DeviceHttp> http,
                         std::chrono::milliseconds timeLimit = DEVICE_TIME_LIMIT);

  // Sends one GET for url ("http://<dotted IPv4>/<target>") and hands back the reply with its
  // body unread; the time limit keeps running for a later body read. Fails as unreachable when
  // no reply head arrived (or url is not such an address, without any connection), locked on a
  // 401 and http, with the status, on any other status outside 200 to 299.
  [[nodiscard]] boost::asio::awaitable<DeviceResult<std::unique_ptr<DeviceReply>>> send(
      std::string_view url) const;

  // The device's switch channels and the parts it has but the program cannot switch. Fails
  // like send (and, with credentials, as wrongPassword or authUnsupported), as badJson when the
  // body cannot be read in time or is not JSON, and as badStatus when it is JSON but not an
  // object.
  [[nodiscard]] boost::asio::awaitable<DeviceResult<DeviceStatus>> getStatus(
      const DiscoveredDevice& device,
      auth::SharedCredentials credentials = nullptr) const;

  // Switches one channel. Only the reply's status decides; its body is never read.
  [[nodiscard]] boost::asio::awaitable<DeviceResult<void>> setSwitch(
      const DiscoveredDevice& device, int channel, SwitchAction action,
      auth::SharedCredentials credentials = nullptr) const;

  // Sends a command to a switch, cover or light, like setSwitch. A command with a number out of
  // range (see isValidCommand) fails as unreachable without a connection, like an address that
  // is not one: the caller checks its input first, so this is a last guard, not a message.
  [[nodiscard]] boost::asio::awaitable<DeviceResult<void>> sendCommand(
      const DiscoveredDevice& device, ChannelCommand command,
      auth::SharedCredentials credentials = nullptr) const;

  // The realm of the device's last Digest challenge: the one a password it just accepted was
  // accepted under. None when the device asked for none.
  [[nodiscard]] std::optional<std::string> digestRealm(std::string_view mac) const;

 private:
  [[nodiscard]] boost::asio::awaitable<DeviceResult<std::unique_ptr<DeviceReply>>> sendFor(
      const DiscoveredDevice& device, DeviceUrl url,
      auth::SharedCredentials credentials) const;

  std::shared_ptr<DeviceHttp> m_http;
  std::chrono::milliseconds m_timeLimit;
  // Shared, so that the const operations may update it.
  std::shared_ptr<auth::DigestNonces> m_nonces = std::make_shared<auth::DigestNonces>();
};

}  // namespace velmora::device
