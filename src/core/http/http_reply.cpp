/*
 * Answers for a reply by forwarding to the exchange it shares, which owns the connection, the
 * parser and the body state.
 */
#include "core/http/http_reply.hpp"

#include "core/http/http_exchange.hpp"

namespace velmora::http {

HttpReply::HttpReply(std::shared_ptr<detail::HttpExchange> exchange)
    : m_exchange(std::move(exchange)) {}

HttpReply::~HttpReply() = default;

unsigned HttpReply::status() const { return m_exchange->status(); }

bool HttpReply::ok() const {
  const auto code = status();
  return code >= 200 && code <= 299;
}

std::vector<std::string> HttpReply::challenges() const { return m_exchange->challenges(); }

boost::asio::awaitable<HttpResult<std::string>> HttpReply::readBody() const {
  // The coroutine takes its own shared pointer, so the exchange stays alive even if this reply is
  // dropped mid-read.
  return detail::HttpExchange::readBody(m_exchange);
}

std::size_t HttpReply::bytesRead() const { return m_exchange->bytesRead(); }

std::size_t HttpReply::bytesHeld() const { return m_exchange->bytesHeld(); }

}  // namespace velmora::http
