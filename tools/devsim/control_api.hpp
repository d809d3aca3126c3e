#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <string>
#include <string_view>

#include "devsim/reply.hpp"
#include "devsim/simulated_device.hpp"

namespace velmora::devsim {

// The simulator's own endpoint for tests, JSON in and out; <mac> in any spelling:
//   GET    /devices                      every device: switches, covers, lights, mode, faults,
//                                        request count
//   GET    /devices/<mac>                one device; "covers": [{"position", "motion" (opening,
//                                        closing or resting), "target" (or null), "calibrated",
//                                        "power"}], "lights": [{"on", "brightness", "power"}],
//                                        "mode" (first generation with modes)
//   GET    /devices/<mac>/requests       the request targets it has seen, oldest first
//   POST   /devices/<mac>/fault          body: one fault; it takes precedence over the others
//   PUT    /devices/<mac>/faults         body: an array of faults, replacing all ([] clears)
//   DELETE /devices/<mac>/faults         clears every fault
//   POST   /devices/<mac>/switches/<n>   body: {"on": true|false}, as if pressed on the device
//   POST   /devices/<mac>/covers/<n>     body: {"go": "open"|"close"|"stop"} or {"position": P}:
//                                        moves the cover as if at the wall (409 when it is not
//                                        calibrated and a position is asked)
//   POST   /devices/<mac>/lights/<n>     body: {"on": true|false, "brightness": 0..100}, either
//                                        or both, as if set at the wall
//   PUT    /devices/<mac>/mode           body: {"mode": "relay"|"roller"}: a first-generation
//                                        device with modes changes its mode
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
