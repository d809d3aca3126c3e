#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/http_error.hpp"
#include "core/loop/cancel_token.hpp"
#include "core/loop/subscription.hpp"

namespace velmora::http::detail {

// One GET exchange on one connection: connect, send, read the head, later the body. Every step
// runs under the same deadline and can be stopped by the cancel token. It lives as long as the
// request or the reply that came out of it needs it.
class HttpExchange {
 public:
  using Clock = std::chrono::steady_clock;

  HttpExchange(boost::asio::any_io_executor executor, Clock::time_point deadline,
               const loop::CancelToken& cancel);
  HttpExchange(const HttpExchange&) = delete;
  HttpExchange& operator=(const HttpExchange&) = delete;

  // Connects to endpoint, sends the request (with an Authorization header unless authorization is
  // empty) and reads the reply head. Completes with the reply's status, whatever it is.
  [[nodiscard]] static boost::asio::awaitable<HttpResult<unsigned>> open(
      std::shared_ptr<HttpExchange> self, boost::asio::ip::tcp::endpoint endpoint,
      std::string hostHeader, std::string target, std::string authorization,
      Clock::duration connectTimeout);

  // Reads the whole body; a second call hands back the outcome of the first.
  [[nodiscard]] static boost::asio::awaitable<HttpResult<std::string>> readBody(
      std::shared_ptr<HttpExchange> self);

  [[nodiscard]] unsigned status() const { return m_parser.get().result_int(); }
  // The values of every WWW-Authenticate header of the reply, in order.
  [[nodiscard]] std::vector<std::string> challenges() const;
  [[nodiscard]] std::size_t bytesRead() const { return m_consumed + m_buffer.size(); }
  [[nodiscard]] std::size_t bytesHeld() const {
    return m_buffer.size() + m_parser.get().body().size();
  }

 private:
  enum class Phase { Connect, Send, Head, Body };
  enum class BodyState { Unread, Reading, Done, Failed };

  [[nodiscard]] static boost::asio::awaitable<HttpResult<std::string>> readBodyOnce(
      std::shared_ptr<HttpExchange> self);
  [[nodiscard]] HttpError failure(const boost::system::error_code& error, Phase phase) const;
  [[nodiscard]] HttpError failure(HttpErrorCode code, Phase phase) const;
  void onCancel();

  boost::beast::tcp_stream m_stream;
  boost::beast::flat_buffer m_buffer;
  boost::beast::http::response_parser<boost::beast::http::string_body> m_parser;
  Clock::time_point m_deadline;
  // Bytes the parser has taken out of the read buffer so far.
  std::size_t m_consumed = 0;
  bool m_cancelled = false;
  BodyState m_bodyState = BodyState::Unread;
  std::optional<HttpError> m_bodyError;
  // Declared last so the callback, which touches the members above, is removed first.
  loop::Subscription m_cancelRegistration;
};

}  // namespace velmora::http::detail
