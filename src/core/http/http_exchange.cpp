#include "core/http/http_exchange.hpp"

#include <algorithm>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>

#include "core/http/http_limits.hpp"
#include "core/text/wipe.hpp"

namespace velmora::http::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace bhttp = boost::beast::http;

namespace {

// Expected failures come back as values, so only real faults can escape as exceptions.
constexpr auto asResult = asio::as_tuple(asio::use_awaitable);

bool isHttpError(const boost::system::error_code& error, bhttp::error value) {
  return error == bhttp::make_error_code(value);
}

// Whether the error comes from the HTTP parser rather than from the connection.
bool isParseError(const boost::system::error_code& error) {
  return error.category() == bhttp::make_error_code(bhttp::error::bad_version).category();
}

}  // namespace

HttpExchange::HttpExchange(asio::any_io_executor executor, Clock::time_point deadline,
                           const loop::CancelToken& cancel)
    : m_stream(std::move(executor)), m_buffer(READ_BUFFER_LIMIT), m_deadline(deadline) {
  m_parser.header_limit(static_cast<std::uint32_t>(HEAD_LIMIT));
  // The body limit is applied only when the body is read: a reply that announces a large body
  // is still a reply, and only reading that body fails.
  m_parser.body_limit(boost::none);
  m_cancelRegistration = cancel.onCancel([this] { onCancel(); });
}

void HttpExchange::onCancel() {
  m_cancelled = true;
  // Closing the stream completes whatever operation is pending with operation_aborted.
  m_stream.close();
}

namespace {

// The request's own copy of the Authorization header, once it is sent.
void wipeAuthorization(bhttp::request<bhttp::empty_body>& request) {
  const auto found = request.find(bhttp::field::authorization);
  if (found == request.end()) return;
  const auto value = found->value();
  // The fields own this storage; only the header's bytes are overwritten, its length stays.
  text::wipeBytes(const_cast<char*>(value.data()), value.size());
}

}  // namespace

asio::awaitable<HttpResult<unsigned>> HttpExchange::open(std::shared_ptr<HttpExchange> self,
                                                         asio::ip::tcp::endpoint endpoint,
                                                         std::string hostHeader, std::string target,
                                                         std::string authorization,
                                                         Clock::duration connectTimeout) {
  // The header may carry a password (Basic): no copy of it outlives the exchange's sending.
  const text::WipedOnExit wipedAuthorization{authorization};
  if (self->m_cancelled) co_return self->failure(HttpErrorCode::Cancelled, Phase::Connect);

  self->m_stream.expires_at(std::min(Clock::now() + connectTimeout, self->m_deadline));
  const auto [connectError] = co_await self->m_stream.async_connect(endpoint, asResult);
  if (connectError || self->m_cancelled) co_return self->failure(connectError, Phase::Connect);

  bhttp::request<bhttp::empty_body> request{bhttp::verb::get, target, 11};
  request.set(bhttp::field::host, hostHeader);
  // Every exchange uses a connection of its own, so the device may close it after the reply.
  request.set(bhttp::field::connection, "close");
  if (!authorization.empty()) request.set(bhttp::field::authorization, authorization);
  self->m_stream.expires_at(self->m_deadline);
  const auto [sendError, sent] = co_await bhttp::async_write(self->m_stream, request, asResult);
  wipeAuthorization(request);
  if (sendError || self->m_cancelled) co_return self->failure(sendError, Phase::Send);

  self->m_stream.expires_at(self->m_deadline);
  const auto [headError, consumed] =
      co_await bhttp::async_read_header(self->m_stream, self->m_buffer, self->m_parser, asResult);
  self->m_consumed += consumed;
  if (headError || self->m_cancelled) co_return self->failure(headError, Phase::Head);
  co_return self->status();
}

std::vector<std::string> HttpExchange::challenges() const {
  std::vector<std::string> values;
  const auto& head = m_parser.get();
  for (auto [field, end] = head.equal_range(bhttp::field::www_authenticate); field != end;
       ++field) {
    values.emplace_back(field->value());
  }
  return values;
}

asio::awaitable<HttpResult<std::string>> HttpExchange::readBody(
    std::shared_ptr<HttpExchange> self) {
  switch (self->m_bodyState) {
    case BodyState::Reading:
      co_return self->failure(HttpErrorCode::ReadInProgress, Phase::Body);
    case BodyState::Done:
      co_return self->m_parser.get().body();
    case BodyState::Failed:
      co_return *self->m_bodyError;
    case BodyState::Unread:
      break;
  }
  self->m_bodyState = BodyState::Reading;
  auto result = co_await readBodyOnce(self);
  if (result) {
    self->m_bodyState = BodyState::Done;
  } else {
    self->m_bodyState = BodyState::Failed;
    self->m_bodyError = result.error();
  }
  co_return result;
}

asio::awaitable<HttpResult<std::string>> HttpExchange::readBodyOnce(
    std::shared_ptr<HttpExchange> self) {
  if (self->m_cancelled) co_return self->failure(HttpErrorCode::Cancelled, Phase::Body);
  // The deadline covers the whole exchange: a body asked for after it has passed is too late,
  // even when some of it has already arrived.
  if (Clock::now() >= self->m_deadline) {
    co_return self->failure(HttpErrorCode::TimedOut, Phase::Body);
  }
  if (!self->m_parser.is_done()) {
    const auto announced = self->m_parser.content_length();
    if (announced && *announced > BODY_LIMIT) {
      co_return self->failure(HttpErrorCode::BodyTooLarge, Phase::Body);
    }
    self->m_parser.body_limit(BODY_LIMIT);
    self->m_stream.expires_at(self->m_deadline);
    const auto [error, consumed] =
        co_await bhttp::async_read(self->m_stream, self->m_buffer, self->m_parser, asResult);
    self->m_consumed += consumed;
    if (error || self->m_cancelled) co_return self->failure(error, Phase::Body);
  }
  co_return self->m_parser.get().body();
}

HttpError HttpExchange::failure(HttpErrorCode code, Phase phase) const {
  HttpError error{code, std::nullopt};
  if (phase == Phase::Body) error.status = status();
  return error;
}

HttpError HttpExchange::failure(const boost::system::error_code& error, Phase phase) const {
  if (m_cancelled || error == asio::error::operation_aborted) {
    return failure(HttpErrorCode::Cancelled, phase);
  }
  if (error == beast::error::timeout) return failure(HttpErrorCode::TimedOut, phase);
  const bool lostConnection = isHttpError(error, bhttp::error::end_of_stream) ||
                              isHttpError(error, bhttp::error::partial_message) ||
                              !isParseError(error);
  switch (phase) {
    case Phase::Connect:
      return failure(HttpErrorCode::ConnectFailed, phase);
    case Phase::Send:
      return failure(HttpErrorCode::ConnectionLost, phase);
    case Phase::Head:
      if (isHttpError(error, bhttp::error::header_limit) ||
          isHttpError(error, bhttp::error::buffer_overflow)) {
        return failure(HttpErrorCode::HeadTooLarge, phase);
      }
      break;
    case Phase::Body:
      if (isHttpError(error, bhttp::error::body_limit)) {
        return failure(HttpErrorCode::BodyTooLarge, phase);
      }
      break;
  }
  return failure(lostConnection ? HttpErrorCode::ConnectionLost : HttpErrorCode::BadReply, phase);
}

}  // namespace velmora::http::detail
