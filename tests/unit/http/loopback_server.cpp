/*
 * Runs scripted TCP servers for HTTP client tests, as coroutines on the io_context that the test
 * supplies. The accept loop takes a connection, counts it and spawns the handler with the socket,
 * so several connections can be served at once. The public factories return handlers that copy
 * their settings into one of the coroutines in the anonymous namespace. Those coroutines treat a
 * socket error as the client having gone and simply return, which destroys the socket they own.
 */
#include "loopback_server.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

namespace velmora::http::test {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// Makes an awaited operation return its error code in a tuple instead of throwing, so a client
// that disconnects ends a coroutine through an ordinary check.
constexpr auto asResult = asio::as_tuple(asio::use_awaitable);

// Reads until the blank line that ends a request head. The string may also hold bytes that arrived
// after that line, and it is copied to into even when the read failed.
asio::awaitable<bool> readRequest(tcp::socket& socket, std::string* into) {
  std::string request;
  const auto [error, size] =
      co_await asio::async_read_until(socket, asio::dynamic_buffer(request), "\r\n\r\n", asResult);
  if (into) *into = request;
  co_return !error;
}

// Discards input until a read fails, which includes the end of the stream. Awaiting this keeps the
// caller's socket open, because the socket lives in the caller's coroutine frame.
asio::awaitable<void> waitForClose(tcp::socket& socket) {
  char sink[512];
  for (;;) {
    const auto [error, size] = co_await socket.async_read_some(asio::buffer(sink), asResult);
    if (error) co_return;
  }
}

asio::awaitable<void> pause(std::chrono::milliseconds duration) {
  asio::steady_timer timer(co_await asio::this_coro::executor, duration);
  co_await timer.async_wait(asResult);
}

// The parameters are taken by value so that the coroutine frame owns them. The write buffer only
// points into reply, which must therefore live until the write completes.
asio::awaitable<void> doReplyWith(tcp::socket socket, std::string reply,
                                  std::shared_ptr<std::string> request,
                                  std::chrono::milliseconds delay) {
  const bool received = co_await readRequest(socket, request.get());
  if (!received) co_return;
  if (delay.count() > 0) co_await pause(delay);
  co_await asio::async_write(socket, asio::buffer(reply), asResult);
  boost::system::error_code ignored;
  // Closing only the sending side marks the end of a body that has no announced length, while the
  // socket can still receive. The error code overload keeps a client that has already gone from
  // causing an exception.
  socket.shutdown(tcp::socket::shutdown_send, ignored);
  co_await waitForClose(socket);
}

asio::awaitable<void> doReplyAndStall(tcp::socket socket, std::string reply) {
  const bool received = co_await readRequest(socket, nullptr);
  if (!received) co_return;
  co_await asio::async_write(socket, asio::buffer(reply), asResult);
  co_await waitForClose(socket);
}

asio::awaitable<void> doTrickle(tcp::socket socket, std::string head,
                                std::chrono::milliseconds every) {
  const bool received = co_await readRequest(socket, nullptr);
  if (!received) co_return;
  const auto [headError, headSize] =
      co_await asio::async_write(socket, asio::buffer(head), asResult);
  if (headError) co_return;
  for (;;) {
    co_await pause(every);
    // The explicit size of 1 leaves out the literal's terminating null, which would otherwise be
    // sent as a second body byte.
    const auto [error, size] = co_await asio::async_write(socket, asio::buffer("x", 1), asResult);
    if (error) co_return;
  }
}

asio::awaitable<void> doSendForever(tcp::socket socket, std::string head, std::string chunk) {
  const bool received = co_await readRequest(socket, nullptr);
  if (!received) co_return;
  const auto [headError, headSize] =
      co_await asio::async_write(socket, asio::buffer(head), asResult);
  if (headError) co_return;
  for (;;) {
    const auto [error, size] = co_await asio::async_write(socket, asio::buffer(chunk), asResult);
    if (error) co_return;
  }
}

asio::awaitable<void> doNeverAnswer(tcp::socket socket) { co_await waitForClose(socket); }

}  // namespace

// Shared by the LoopbackServer and its accept loop. The loop holds its own reference, so the
// acceptor and handler stay valid even if the server object is destroyed first.
struct LoopbackServer::State {
  explicit State(asio::io_context& context) : acceptor(context) {}
  tcp::acceptor acceptor;
  Handler handler;
  int accepted = 0;
};

LoopbackServer::LoopbackServer(asio::io_context& context, Handler handler, Accepting accepting)
    : m_state(std::make_shared<State>(context)) {
  m_state->handler = std::move(handler);
  // Port 0 lets the system choose a free port. The socket is already listening when the
  // constructor returns, so port() is usable at once, and with Accepting::no clients can reach the
  // port although no connection is ever accepted.
  const tcp::endpoint endpoint(asio::ip::make_address_v4("127.0.0.1"), 0);
  m_state->acceptor.open(endpoint.protocol());
  m_state->acceptor.bind(endpoint);
  m_state->acceptor.listen();
  if (accepting == Accepting::yes) asio::co_spawn(context, acceptLoop(m_state), asio::detached);
}

std::uint16_t LoopbackServer::port() const { return m_state->acceptor.local_endpoint().port(); }

int LoopbackServer::accepted() const { return m_state->accepted; }

asio::awaitable<void> LoopbackServer::acceptLoop(std::shared_ptr<State> state) {
  for (;;) {
    auto [error, socket] = co_await state->acceptor.async_accept(asResult);
    if (error) co_return;
    ++state->accepted;
    asio::co_spawn(state->acceptor.get_executor(), state->handler(std::move(socket)),
                   asio::detached);
  }
}

// The port number is read before the local acceptor is destroyed, and that destruction closes the
// port again.
std::uint16_t closedPort(asio::io_context& context) {
  tcp::acceptor acceptor(context, tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
  return acceptor.local_endpoint().port();
}

LoopbackServer::Handler replyWith(std::string reply, std::shared_ptr<std::string> request) {
  // The lambda is a plain function that passes copies to the coroutine. Were it a coroutine
  // itself, its frame would reach the captures through the closure and depend on the closure's
  // lifetime.
  return [reply, request](tcp::socket socket) {
    return doReplyWith(std::move(socket), reply, request, std::chrono::milliseconds(0));
  };
}

LoopbackServer::Handler replyAfter(std::chrono::milliseconds delay, std::string reply) {
  return [reply, delay](tcp::socket socket) {
    return doReplyWith(std::move(socket), reply, nullptr, delay);
  };
}

LoopbackServer::Handler replyAndStall(std::string reply) {
  return [reply](tcp::socket socket) { return doReplyAndStall(std::move(socket), reply); };
}

LoopbackServer::Handler trickle(std::string head, std::chrono::milliseconds every) {
  return [head, every](tcp::socket socket) { return doTrickle(std::move(socket), head, every); };
}

LoopbackServer::Handler sendForever(std::string head, std::string chunk) {
  return
      [head, chunk](tcp::socket socket) { return doSendForever(std::move(socket), head, chunk); };
}

LoopbackServer::Handler neverAnswer() {
  return [](tcp::socket socket) { return doNeverAnswer(std::move(socket)); };
}

}  // namespace velmora::http::test
