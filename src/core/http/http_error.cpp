#include "core/http/http_error.hpp"

#include <string>

namespace velmora::http {

std::string_view toString(HttpErrorCode code) noexcept {
  switch (code) {
    case HttpErrorCode::invalidHost:
      return "invalidHost";
    case HttpErrorCode::invalidTarget:
      return "invalidTarget";
    case HttpErrorCode::invalidHeader:
      return "invalidHeader";
    case HttpErrorCode::connectFailed:
      return "connectFailed";
    case HttpErrorCode::timedOut:
      return "timedOut";
    case HttpErrorCode::cancelled:
      return "cancelled";
    case HttpErrorCode::connectionLost:
      return "connectionLost";
    case HttpErrorCode::badReply:
      return "badReply";
    case HttpErrorCode::headTooLarge:
      return "headTooLarge";
    case HttpErrorCode::bodyTooLarge:
      return "bodyTooLarge";
    case HttpErrorCode::readInProgress:
      return "readInProgress";
  }
  return "unknown";
}

HttpFailure::HttpFailure(HttpError error)
    : std::runtime_error("HTTP request failed: " + std::string(toString(error.code))),
      m_error(error) {}

void throw_exception_from_error(const HttpError& error, const boost::source_location&) {
  throw HttpFailure(error);
}

}  // namespace velmora::http
