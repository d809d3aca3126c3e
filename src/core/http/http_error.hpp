#pragma once

#include <boost/assert/source_location.hpp>
#include <boost/system/result.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace velmora::http {

// Every way a GET exchange can fail. What a failure means to the user is decided by the callers.
enum class HttpErrorCode {
  InvalidTarget,   // the request target is not a plain origin-form path; nothing was sent
  InvalidHeader,   // a header value to send holds a control character; nothing was sent
  ConnectFailed,   // refused, unreachable or any other connect error
  TimedOut,        // the connect timeout or the exchange's deadline passed
  Cancelled,       // the exchange's cancel token fired
  ConnectionLost,  // the connection broke or closed before the reply or its body was complete
  BadReply,        // what came back is not an HTTP/1.x reply
  HeadTooLarge,    // the status line and headers exceed HEAD_LIMIT
  BodyTooLarge,    // the body exceeds BODY_LIMIT
  ReadInProgress,  // the body was asked for again while an earlier read was still running
};

[[nodiscard]] std::string_view toString(HttpErrorCode code) noexcept;

struct HttpError {
  HttpErrorCode code;
  // The reply's status when its head had arrived before the failure (a failed body read).
  std::optional<unsigned> status;

  friend bool operator==(const HttpError&, const HttpError&) = default;
};

// Thrown only by HttpResult::value() on a failure; code that checks the result never sees it.
class HttpFailure : public std::runtime_error {
 public:
  explicit HttpFailure(HttpError error);
  [[nodiscard]] const HttpError& error() const noexcept { return m_error; }

 private:
  HttpError m_error;
};

// The customisation point (found by argument-dependent lookup) through which
// boost::system::result turns an HttpError into an exception; the name is Boost's.
[[noreturn]] void throw_exception_from_error(const HttpError& error,
                                             const boost::source_location& location);

template <class T>
using HttpResult = boost::system::result<T, HttpError>;

}  // namespace velmora::http
