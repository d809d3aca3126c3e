#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <string>
#include <string_view>

#include "devsim/reply.hpp"
#include "devsim/simulated_device.hpp"

namespace velmora::devsim {

// The simulator's own endpoint for tests, JSON in and out; <mac> in any spelling:
//   GET    /devices                      every device: switches, faults, request count
//   GET    /devices/<mac>                one device
//   GET    /devices/<mac>/requests       the request targets it has seen, oldest first
//   POST   /devices/<mac>/fault          body: one fault; it takes precedence over the others
//   PUT    /devices/<mac>/faults         body: an array of faults, replacing all ([] clears)
//   DELETE /devices/<mac>/faults         clears every fault
//   POST   /devices/<mac>/switches/<n>   body: {"on": true|false}, as if pressed on the device
//   PUT    /devices/<mac>/password       body: {"password": "text" | null, "user": "text"}: a new
//                                        password (null lifts it); user for the first generation
//   POST   /devices/<mac>/nonces/expire  every Digest nonce handed out so far expires now
//   POST   /devices/<mac>/reset          back to its description
//   POST   /reset                        every device back to its description
[[nodiscard]] Reply handleControl(const Devices& devices, std::string_view method,
                                  std::string_view target, const std::string& body);

[[nodiscard]] boost::asio::awaitable<void> serveControl(boost::asio::ip::tcp::socket socket,
                                                        const Devices& devices);

}  // namespace velmora::devsim
