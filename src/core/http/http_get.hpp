#pragma once

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <cstdint>
#include <string>
#include <string>

#include "core/http/http_error.hpp"
#include "core/http/http_reply.hpp"
#include "core/loop/cancel_token.hpp"
#include "core/net/ipv4.hpp"

namespace velmora::http {

struct HttpGetOptions {
  // Bounds the TCP connect; the deadline bounds it as well.
  std::chrono::milliseconds connectTimeout{5000};
  // One deadline for the whole exchange, counted from the call: connect, request, head and a
  // later body read.
  std::chrono::milliseconds deadline{5000};
  // Stops the exchange, head or body, whenever it fires.
  loop::CancelToken cancel;
  // Devices are always reached on port 80; only tests point the client elsewhere.
  std::uint16_t port = 80;
  // The value of an Authorization header to send; empty sends none.
  std::string authorization;
};

// Sends "GET target" to host and completes as soon as the reply head has arrived, whatever its
// status: a 401 or a 500 is a reply, and a 3xx is not followed. The host is an IPv4 address, so
// no name is ever looked up; no proxy is ever used. An
// authorization holding a line break or another control character fails as invalidHeader, so
// that it can never add a header or end the request early.
[[nodiscard]] boost::asio::awaitable<HttpResult<HttpReply>> httpGet(net::Ipv4Address host,
                                                                    std::string target,
                                                                    HttpGetOptions options);

}  // namespace velmora::http
