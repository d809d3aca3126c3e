/*
 * Runs one GET through httpGet and flattens its head, body and errors into an Outcome that tests
 * can compare. fetchFrom adds a loopback server and an event loop that last for just that
 * exchange.
 */
#include "fetch_helpers.hpp"

#include "core/loop/sleep_for.hpp"

namespace velmora::http {

void PrintTo(const HttpError& error, std::ostream* out) {
  *out << toString(error.code);
  // Gives for example "cancelled (status 200)"; the status is left out when no head arrived.
  if (error.status) *out << " (status " << *error.status << ")";
}

namespace test {

HttpGetOptions optionsFor(std::uint16_t port, std::chrono::milliseconds deadline) {
  HttpGetOptions options;
  // Connecting gets the same limit as the whole exchange, so it never ends a test earlier.
  options.connectTimeout = deadline;
  options.deadline = deadline;
  options.port = port;
  return options;
}

boost::asio::awaitable<Outcome> fetch(net::Ipv4Address host, std::string target, HttpGetOptions options,
                                      std::chrono::milliseconds pauseBeforeBody) {
  Outcome outcome;
  auto reply = co_await httpGet(host, std::move(target), std::move(options));
  // Without a head there is no body to read: status stays 0 and bodyError stays empty.
  if (!reply) {
    outcome.headError = reply.error();
    co_return outcome;
  }
  outcome.status = reply->status();
  outcome.ok = reply->ok();
  if (pauseBeforeBody.count() > 0) co_await loop::sleepFor(pauseBeforeBody);
  auto body = co_await reply->readBody();
  if (body) {
    outcome.body = *body;
  } else {
    outcome.bodyError = body.error();
  }
  // Taken after the read has ended, whether it succeeded or failed.
  outcome.bytesRead = reply->bytesRead();
  outcome.bytesHeld = reply->bytesHeld();
  co_return outcome;
}

Outcome fetchFrom(LoopbackServer::Handler handler, std::chrono::milliseconds deadline,
                  std::chrono::milliseconds pauseBeforeBody) {
  boost::asio::io_context context;
  LoopbackServer server(context, std::move(handler));
  return runUntilDone(
      context, fetch(LOOPBACK, "/shelly", optionsFor(server.port(), deadline), pauseBeforeBody));
}

HttpError error(HttpErrorCode code, std::optional<unsigned> status) {
  return HttpError{code, status};
}

std::string okHead(std::string_view extraHeaders) {
  return "HTTP/1.1 200 OK\r\n" + std::string(extraHeaders) + "\r\n";
}

}  // namespace test
}  // namespace velmora::http
