#pragma once

#include <boost/asio/awaitable.hpp>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/http/http_error.hpp"

namespace velmora::http {

namespace detail {
class HttpExchange;
}

// A reply whose head has arrived. Its body is still on the connection and is read only when
// asked for, under the deadline and cancel token of the request that produced it. Dropping the
// reply closes the connection.
class HttpReply {
 public:
  explicit HttpReply(std::shared_ptr<detail::HttpExchange> exchange);
  HttpReply(HttpReply&&) noexcept = default;
  HttpReply& operator=(HttpReply&&) noexcept = default;
  HttpReply(const HttpReply&) = delete;
  HttpReply& operator=(const HttpReply&) = delete;
  ~HttpReply();

  [[nodiscard]] unsigned status() const;
  // Whether the status is in 200 to 299.
  [[nodiscard]] bool ok() const;
  // The values of every WWW-Authenticate header, in order.
  [[nodiscard]] std::vector<std::string> challenges() const;

  // Reads the whole body. It fails when the deadline passes first (also when it had passed
  // before the call), when the token is cancelled, or when the body exceeds BODY_LIMIT. A reply
  // without a body gives an empty text. Calling it again hands back the same outcome.
  [[nodiscard]] boost::asio::awaitable<HttpResult<std::string>> readBody() const;

  // Bytes received from the device so far, and bytes of it kept in memory (unparsed input and
  // the body). They let callers check that a hostile device cannot make the client hold more
  // than its limits.
  [[nodiscard]] std::size_t bytesRead() const;
  [[nodiscard]] std::size_t bytesHeld() const;

 private:
  std::shared_ptr<detail::HttpExchange> m_exchange;
};

}  // namespace velmora::http
