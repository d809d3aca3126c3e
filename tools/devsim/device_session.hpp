#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>

#include "devsim/simulated_device.hpp"

namespace velmora::devsim {

// Serves one connection to a simulated device: answers each request as the device would, or
// misbehaves as the fault in force for the request's path says.
[[nodiscard]] boost::asio::awaitable<void> serveDevice(boost::asio::ip::tcp::socket socket,
                                                       SimulatedDevice& device);

}  // namespace velmora::devsim
