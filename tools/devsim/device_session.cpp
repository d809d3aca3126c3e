/*
 * Speaks a device's side of an HTTP connection, both when it behaves and when it fails. For each
 * request the loop logs the target, looks for a fault on that path, and lets the device answer
 * unless the fault's kind says the request is not carried out. Without a fault the reply goes out
 * normally; with one it is reshaped first and then delivered in the way the fault asks for.
 * Delivery tells the loop whether the connection can go on, and faults that break the transfer end
 * it.
 */
#include "devsim/device_session.hpp"

#include <algorithm>
#include <array>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/serializer.hpp>
#include <boost/beast/http/write.hpp>

#include "devsim/http_io.hpp"
#include "devsim/request_target.hpp"

namespace velmora::devsim {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

using std::chrono::milliseconds;

constexpr std::size_t SLOW_BODY_PIECES = 20;
constexpr milliseconds ENDLESS_BODY_INTERVAL{100};

// Sends the header part only; the callers write the body bytes themselves, which is what lets them
// pace the body or cut it short.
asio::awaitable<bool> writeHead(beast::tcp_stream& stream, Response& response) {
  http::response_serializer<http::string_body> serializer{response};
  const auto [ec, bytes] =
      co_await http::async_write_header(stream, serializer, asio::as_tuple(asio::use_awaitable));
  co_return !ec;
}

asio::awaitable<bool> writeRaw(beast::tcp_stream& stream, std::string_view bytes) {
  const auto [ec, written] =
      co_await asio::async_write(stream, asio::buffer(bytes), asio::as_tuple(asio::use_awaitable));
  co_return !ec;
}

// Holds the connection until the peer gives up; whatever it sends is ignored.
asio::awaitable<void> waitForHangUp(beast::tcp_stream& stream) {
  std::array<char, 512> sink{};
  for (;;) {
    // Reading is what reveals the peer's close: it ends with an error and so ends the wait.
    const auto [ec, bytes] =
        co_await stream.async_read_some(asio::buffer(sink), asio::as_tuple(asio::use_awaitable));
    if (ec) co_return;
  }
}

asio::awaitable<void> writeSlowly(beast::tcp_stream& stream, const Reply& reply, unsigned ms) {
  Response response = toResponse(reply, Connection::close);
  if (!co_await writeHead(stream, response)) co_return;
  const std::string_view body = reply.body;
  // For 1000 bytes a piece is 1000 / 20 + 1 = 51 bytes, which makes 20 pieces; 10000 ms then gives
  // a pause of 500 ms, about 10 s in all. A 5-byte body goes out in 5 pieces of 1 byte and takes
  // only a quarter of that.
  const std::size_t pieceSize = std::max<std::size_t>(1, body.size() / SLOW_BODY_PIECES + 1);
  const milliseconds pause{ms / SLOW_BODY_PIECES};
  for (std::size_t offset = 0; offset < body.size(); offset += pieceSize) {
    co_await sleepFor(pause);
    if (!co_await writeRaw(stream, body.substr(offset, pieceSize))) co_return;
  }
}

// A chunked 200 whose chunks (whitespace, so what came so far is never wrong JSON) never end.
asio::awaitable<void> writeEndlessly(beast::tcp_stream& stream) {
  Response response = toResponse(Reply{}, Connection::close);
  // Chunked encoding takes the place of a content length, so the client has no size to expect; the
  // zero-size chunk that would end the body is never sent.
  response.chunked(true);
  if (!co_await writeHead(stream, response)) co_return;
  for (;;) {
    if (!co_await writeRaw(stream, "1\r\n \r\n")) co_return;
    co_await sleepFor(ENDLESS_BODY_INTERVAL);
  }
}

// The head and half the body, then a TCP reset instead of an orderly close.
asio::awaitable<void> writeHalfAndReset(beast::tcp_stream& stream, const Reply& reply) {
  Response response = toResponse(reply, Connection::close);
  if (co_await writeHead(stream, response)) {
    co_await writeRaw(stream, std::string_view{reply.body}.substr(0, reply.body.size() / 2));
  }
  boost::system::error_code ignored;
  // Lingering for zero seconds makes the close drop unsent data and send a reset.
  stream.socket().set_option(asio::socket_base::linger(true, 0), ignored);
  stream.socket().close(ignored);
}

asio::awaitable<Connection> deliver(beast::tcp_stream& stream, const Fault& fault,
                                    const Reply& reply, Connection connection) {
  switch (fault.kind) {
    case FaultKind::noReply:
      co_await waitForHangUp(stream);
      co_return Connection::close;
    case FaultKind::hangUp:
      co_return Connection::close;
    case FaultKind::slowBody:
      co_await writeSlowly(stream, reply, fault.ms);
      co_return Connection::close;
    case FaultKind::endlessBody:
      co_await writeEndlessly(stream);
      co_return Connection::close;
    case FaultKind::reset:
      co_await writeHalfAndReset(stream, reply);
      co_return Connection::close;
    // Only the start is late: after the wait the reply takes the normal write below, and the
    // connection may stay open.
    case FaultKind::delayHead:
      co_await sleepFor(milliseconds{fault.ms});
      break;
    default:
      break;
  }
  co_return co_await writeReply(stream, reply, connection);
}

}  // namespace

asio::awaitable<void> serveDevice(asio::ip::tcp::socket socket, SimulatedDevice& device) {
  beast::tcp_stream stream(std::move(socket));
  beast::flat_buffer buffer;
  for (;;) {
    auto request = co_await readRequest(stream, buffer);
    if (!request) co_return;
    const std::string target{request->target()};
    const Connection connection = request->keep_alive() ? Connection::keepOpen : Connection::close;
    // Logged before the fault is looked up, so requests that get no reply show in the log too.
    device.record(target);
    const auto fault = device.faultFor(parseRequestTarget(target).path);
    const std::string authorization{(*request)[boost::beast::http::field::authorization]};
    Reply reply = !fault || carriesOutRequest(fault->kind) ? device.answer(target, authorization)
                                                           : Reply{};
    Connection next = Connection::close;
    if (fault) {
      next = co_await deliver(stream, *fault, shapeReply(*fault, std::move(reply)), connection);
    } else {
      next = co_await writeReply(stream, reply, connection);
    }
    if (next == Connection::close) {
      // After a reset fault the socket is already closed, so an error from this shutdown is
      // expected and dropped.
      boost::system::error_code ignored;
      stream.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      co_return;
    }
  }
}

}  // namespace velmora::devsim
