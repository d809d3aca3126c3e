#pragma once

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/http/http_error.hpp"
#include "core/net/ipv4.hpp"

namespace velmora::device {

// A device's reply whose head has arrived; its body is still on the connection and is read only
// when asked for, under the time limit of the request that produced it.
class DeviceReply {
 public:
  DeviceReply() = default;
  DeviceReply(const DeviceReply&) = delete;
  DeviceReply& operator=(const DeviceReply&) = delete;
  virtual ~DeviceReply() = default;

  [[nodiscard]] virtual unsigned status() const = 0;
  // The values of the reply's WWW-Authenticate headers, in order: the sign-in it asks for.
  [[nodiscard]] virtual std::vector<std::string> challenges() const = 0;
  // The whole body, or the failure that stopped it (the time limit passing among them).
  [[nodiscard]] virtual boost::asio::awaitable<http::HttpResult<std::string>> readBody() = 0;
  // What the client received from the device and what it keeps of that in memory.
  [[nodiscard]] virtual std::size_t bytesRead() const = 0;
  [[nodiscard]] virtual std::size_t bytesHeld() const = 0;
};

// The HTTP GET through which device access and discovery reach devices. It is an interface so
// that tests can decide the timing and order of replies without a network.
class DeviceHttp {
 public:
  DeviceHttp() = default;
  DeviceHttp(const DeviceHttp&) = delete;
  DeviceHttp& operator=(const DeviceHttp&) = delete;
  virtual ~DeviceHttp() = default;

  // Sends "GET target" to the host and completes once the reply head has arrived.
  // timeLimit is both the connect timeout and the deadline of the whole exchange, body included.
  // authorization, unless empty, is sent as the Authorization header.
  [[nodiscard]] virtual boost::asio::awaitable<http::HttpResult<std::unique_ptr<DeviceReply>>> get(
      net::Ipv4Address host, std::string target, std::chrono::milliseconds timeLimit,
      std::string authorization) = 0;
};

// The real transport: the Beast client, always on port 80. Another port exists only so that
// tests can reach a server on loopback.
class BeastDeviceHttp final : public DeviceHttp {
 public:
  explicit BeastDeviceHttp(std::uint16_t port = 80) : m_port(port) {}

  [[nodiscard]] boost::asio::awaitable<http::HttpResult<std::unique_ptr<DeviceReply>>> get(
      net::Ipv4Address host, std::string target, std::chrono::milliseconds timeLimit,
      std::string authorization) override;

 private:
  std::uint16_t m_port;
};

}  // namespace velmora::device
