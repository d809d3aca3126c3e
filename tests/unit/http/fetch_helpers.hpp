#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdint>
#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/http/http_get.hpp"
#include "loopback_server.hpp"

namespace velmora::http {

// Lets GoogleTest name the failure in a mismatch.
void PrintTo(const HttpError& error, std::ostream* out);

namespace test {

// Long enough never to be reached by an exchange that should succeed or fail for another
// reason; a test that ends with timedOut instead shows the expected early end did not happen.
inline constexpr std::chrono::milliseconds GENEROUS{10000};
// The deadline of tests that expect it to pass.
inline constexpr std::chrono::milliseconds SHORT{200};
// 127.0.0.1, where the loopback servers listen.
inline constexpr net::Ipv4Address LOOPBACK = 0x7f000001;

[[nodiscard]] HttpGetOptions optionsFor(std::uint16_t port,
                                        std::chrono::milliseconds deadline = GENEROUS);

// What one GET and its body read came to.
struct Outcome {
  std::optional<HttpError> headError;
  unsigned status = 0;
  bool ok = false;
  std::optional<HttpError> bodyError;
  std::string body;
  std::size_t bytesRead = 0;
  std::size_t bytesHeld = 0;
};

// A GET and, when a head came back, the body read after pauseBeforeBody.
[[nodiscard]] boost::asio::awaitable<Outcome> fetch(
    net::Ipv4Address host, std::string target, HttpGetOptions options,
    std::chrono::milliseconds pauseBeforeBody = std::chrono::milliseconds(0));

// Runs the loop until task has finished; servers still waiting are dropped with the loop.
template <class T>
T runUntilDone(boost::asio::io_context& context, boost::asio::awaitable<T> task) {
  std::optional<T> result;
  std::exception_ptr failure;
  boost::asio::co_spawn(context, std::move(task), [&](std::exception_ptr error, T value) {
    failure = error;
    result.emplace(std::move(value));
    context.stop();
  });
  context.run();
  if (failure) std::rethrow_exception(failure);
  return std::move(*result);
}

// fetch of /shelly from a fresh server with handler.
[[nodiscard]] Outcome fetchFrom(
    LoopbackServer::Handler handler, std::chrono::milliseconds deadline = GENEROUS,
    std::chrono::milliseconds pauseBeforeBody = std::chrono::milliseconds(0));

[[nodiscard]] HttpError error(HttpErrorCode code, std::optional<unsigned> status = std::nullopt);

// "HTTP/1.1 200 OK" with the given header lines, each ending in CRLF, and the empty line.
[[nodiscard]] std::string okHead(std::string_view extraHeaders = "");

}  // namespace test
}  // namespace velmora::http
