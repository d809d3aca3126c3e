#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace velmora::http::test {

// A TCP server on 127.0.0.1 at an ephemeral port, run on the test's io_context. Each accepted
// connection is handed to the handler coroutine.
class LoopbackServer {
 public:
  using Handler = std::function<boost::asio::awaitable<void>(boost::asio::ip::tcp::socket)>;
  enum class Accepting { yes, no };

  LoopbackServer(boost::asio::io_context& context, Handler handler,
                 Accepting accepting = Accepting::yes);

  [[nodiscard]] std::uint16_t port() const;
  [[nodiscard]] int accepted() const;

 private:
  struct State;
  static boost::asio::awaitable<void> acceptLoop(std::shared_ptr<State> state);

  std::shared_ptr<State> m_state;
};

// A port on 127.0.0.1 where nothing listens.
[[nodiscard]] std::uint16_t closedPort(boost::asio::io_context& context);

// Handlers. Each reads the request head first (into *request when given), like a device would.
[[nodiscard]] LoopbackServer::Handler replyWith(std::string reply,
                                                std::shared_ptr<std::string> request = {});
[[nodiscard]] LoopbackServer::Handler replyAfter(std::chrono::milliseconds delay,
                                                 std::string reply);
// Sends reply (typically a head and part of a body) and then keeps the connection open
// without sending anything more until the client closes it.
[[nodiscard]] LoopbackServer::Handler replyAndStall(std::string reply);
// Sends head, then one byte of body every `every`, for as long as the client listens.
[[nodiscard]] LoopbackServer::Handler trickle(std::string head, std::chrono::milliseconds every);
// Sends head, then `chunk` over and over for as long as the client listens.
[[nodiscard]] LoopbackServer::Handler sendForever(std::string head, std::string chunk);
// Accepts, reads the request and never answers.
[[nodiscard]] LoopbackServer::Handler neverAnswer();

}  // namespace velmora::http::test
