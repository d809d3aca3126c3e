#include "core/http/http_get.hpp"

#include <algorithm>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/this_coro.hpp>
#include <memory>

#include "core/http/http_exchange.hpp"
#include "core/net/ipv4.hpp"

namespace velmora::http {

namespace {

// An origin-form target ("/path?query") of visible ASCII only. Spaces and control characters
// would let the target change the request line or add headers.
bool isOriginFormTarget(std::string_view target) {
  if (target.empty() || target.front() != '/') return false;
  return std::all_of(target.begin(), target.end(), [](char c) { return c > ' ' && c < '\x7f'; });
}

// A header value may hold visible characters, spaces and tabs; anything else could end the
// header line and start another.
bool isHeaderValue(std::string_view value) {
  return std::all_of(value.begin(), value.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == '\t' || (u >= ' ' && u != 0x7f);
  });
}

std::string hostHeader(net::Ipv4Address address, std::uint16_t port) {
  auto text = net::formatIpv4(address);
  if (port != 80) text += ":" + std::to_string(port);
  return text;
}

}  // namespace

boost::asio::awaitable<HttpResult<HttpReply>> httpGet(net::Ipv4Address host, std::string target,
                                                      HttpGetOptions options) {
  const auto deadline = detail::HttpExchange::Clock::now() + options.deadline;
  if (!isOriginFormTarget(target)) {
    co_return HttpError{HttpErrorCode::InvalidTarget, std::nullopt};
  }
  if (!isHeaderValue(options.authorization)) {
    co_return HttpError{HttpErrorCode::InvalidHeader, std::nullopt};
  }
  if (options.cancel.cancelled()) co_return HttpError{HttpErrorCode::Cancelled, std::nullopt};

  auto exchange = std::make_shared<detail::HttpExchange>(co_await boost::asio::this_coro::executor,
                                                         deadline, options.cancel);
  const boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::address_v4(host),
                                                options.port);
  const auto status =
      co_await detail::HttpExchange::open(exchange, endpoint, hostHeader(host, options.port),
                                          std::move(target), std::move(options.authorization),
                                          options.connectTimeout);
  if (!status) co_return status.error();
  co_return HttpReply(std::move(exchange));
}

}  // namespace velmora::http
