/*
 * Moves HTTP messages over one TCP connection, as coroutines on Boost.Beast. A failed read comes
 * back as an empty result and a failed write as Connection::close, so neither throws for a network
 * error. Reads on one connection must share the same buffer, since it may already hold the start
 * of the next request.
 */
#include "devsim/http_io.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

namespace velmora::devsim {
namespace {

namespace asio = boost::asio;
namespace http = boost::beast::http;

constexpr auto IDLE_LIMIT = std::chrono::seconds(60);
constexpr std::uint64_t REQUEST_BODY_LIMIT = 64 * 1024;
constexpr std::uint32_t REQUEST_HEADER_LIMIT = 16 * 1024;

}  // namespace

asio::awaitable<std::optional<Request>> readRequest(boost::beast::tcp_stream& stream,
                                                    boost::beast::flat_buffer& buffer) {
  http::request_parser<http::string_body> parser;
  parser.body_limit(REQUEST_BODY_LIMIT);
  parser.header_limit(REQUEST_HEADER_LIMIT);
  // The deadline covers the whole request, not each chunk: a body still arriving after 60 seconds
  // ends the read with an error.
  stream.expires_after(IDLE_LIMIT);
  const auto [ec, bytes] =
      co_await http::async_read(stream, buffer, parser, asio::as_tuple(asio::use_awaitable));
  // The deadline stays on the stream until cleared and would cut off a later write.
  stream.expires_never();
  if (ec) co_return std::nullopt;
  co_return parser.release();
}

Response toResponse(const Reply& reply, Connection connection) {
  Response response;
  response.version(11);
  response.result(reply.status);
  response.set(http::field::content_type, reply.contentType);
  for (const auto& [name, value] : reply.headers) response.set(name, value);
  response.body() = reply.body;
  response.keep_alive(connection == Connection::keepOpen);
  // Derives Content-Length from the body, so the body must be set first.
  response.prepare_payload();
  return response;
}

asio::awaitable<Connection> writeReply(boost::beast::tcp_stream& stream, const Reply& reply,
                                       Connection connection) {
  const Response response = toResponse(reply, connection);
  const auto [ec, bytes] =
      co_await http::async_write(stream, response, asio::as_tuple(asio::use_awaitable));
  co_return ec ? Connection::close : connection;
}

asio::awaitable<void> sleepFor(std::chrono::milliseconds duration) {
  asio::steady_timer timer(co_await asio::this_coro::executor, duration);
  // Cancellation arrives as an ignored error code, not an exception; the sleep then just ends
  // early.
  co_await timer.async_wait(asio::as_tuple(asio::use_awaitable));
}

}  // namespace velmora::devsim
