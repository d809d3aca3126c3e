#pragma once

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/auth/credentials.hpp"
#include "core/auth/digest_nonces.hpp"
#include "core/device/device_http.hpp"
#include "core/device/device_result.hpp"
#include "core/device/device_urls.hpp"
#include "core/device/discovered_device.hpp"

namespace velmora::device {

// One GET to a device, signed in when credentials are given, under one time limit (timeLimit,
// normally DEVICE_TIME_LIMIT) for every exchange it takes. Without credentials a 401 fails as
// locked. With them, a first-generation device gets HTTP Basic on the request itself (unless the
// password was accepted with Digest: then nothing is sent and it fails as basicRefused); a later one
// gets Digest SHA-256, answering the device's remembered nonce at once, else the challenge of a
// first 401. A 401 to a signed request is retried once only, and only when the device calls the
// nonce stale or, for a remembered nonce, brings a new one; otherwise, or again, it fails as
// wrongPassword. A challenge that cannot be answered fails as authUnsupported, and Basic is never
// sent to a later-generation device. Other statuses outside 200 to 299 fail as http, a missing
// reply as unreachable.
[[nodiscard]] boost::asio::awaitable<DeviceResult<std::unique_ptr<DeviceReply>>> sendSigned(
    DeviceHttp& http, auth::DigestNonces& nonces, const DiscoveredDevice& device,
    DeviceUrl address, auth::SharedCredentials credentials,
    std::chrono::milliseconds timeLimit);

}  // namespace velmora::device
