/*
 * Gives each HTTP failure code a fixed text and turns a failed result into an exception whose
 * message is built from that text.
 */
#include "core/http/http_error.hpp"

#include <string>

namespace velmora::http {

std::string_view toString(HttpErrorCode code) noexcept {
  switch (code) {
    case HttpErrorCode::InvalidTarget:
      return "invalidTarget";
    case HttpErrorCode::InvalidHeader:
      return "invalidHeader";
    case HttpErrorCode::ConnectFailed:
      return "connectFailed";
    case HttpErrorCode::TimedOut:
      return "timedOut";
    case HttpErrorCode::Cancelled:
      return "cancelled";
    case HttpErrorCode::ConnectionLost:
      return "connectionLost";
    case HttpErrorCode::BadReply:
      return "badReply";
    case HttpErrorCode::HeadTooLarge:
      return "headTooLarge";
    case HttpErrorCode::BodyTooLarge:
      return "bodyTooLarge";
    case HttpErrorCode::ReadInProgress:
      return "readInProgress";
  }
  // Reached only by a value that matches no enumerator, since the cases above cover every one.
  return "unknown";
}

// The message names only the code; a reply status, if there was one, is read through error().
HttpFailure::HttpFailure(HttpError error)
    : std::runtime_error("HTTP request failed: " + std::string(toString(error.code))),
      m_error(error) {}

void throw_exception_from_error(const HttpError& error, const boost::source_location&) {
  throw HttpFailure(error);
}

}  // namespace velmora::http
