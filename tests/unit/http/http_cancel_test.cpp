#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <string>
#include <vector>

#include "core/http/http_get.hpp"
#include "core/loop/sleep_for.hpp"
#include "fetch_helpers.hpp"
#include "loopback_server.hpp"

namespace velmora::http {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;
using namespace test;

// The deadline is long enough that an exchange which was not stopped ends in timedOut rather
// than cancelled.
HttpGetOptions optionsFor(std::uint16_t port, const loop::CancelToken& cancel) {
  auto options = test::optionsFor(port, test::GENEROUS);
  options.cancel = cancel;
  return options;
}

// The server cancels the client's token at a chosen moment of the exchange, so the test needs
// no timing of its own.
asio::awaitable<void> cancelAfterSending(asio::ip::tcp::socket socket, std::string reply,
                                         loop::CancelToken cancel) {
  if (!reply.empty()) co_await asio::async_write(socket, asio::buffer(reply), asio::use_awaitable);
  cancel.cancel();
  char sink[64];
  for (;;) co_await socket.async_read_some(asio::buffer(sink), asio::use_awaitable);
}

LoopbackServer::Handler cancelling(std::string reply, loop::CancelToken cancel) {
  return [reply, cancel](asio::ip::tcp::socket socket) {
    return cancelAfterSending(std::move(socket), reply, cancel);
  };
}

asio::awaitable<HttpErrorCode> headFailure(std::uint16_t port, loop::CancelToken cancel) {
  auto reply = co_await httpGet(LOOPBACK, "/shelly", optionsFor(port, cancel));
  co_return reply ? HttpErrorCode::ReadInProgress : reply.error().code;
}

TEST(HttpGetCancel, ACancelledTokenStopsTheRequestBeforeOrWhileItWaits) {
  {
    asio::io_context context;
    LoopbackServer server(context, test::neverAnswer());
    loop::CancelToken cancel;
    cancel.cancel();
    EXPECT_EQ(runUntilDone(context, headFailure(server.port(), cancel)), HttpErrorCode::Cancelled);
    EXPECT_EQ(server.accepted(), 0);
  }
  {
    asio::io_context context;
    loop::CancelToken cancel;
    LoopbackServer server(context, cancelling("", cancel));
    EXPECT_EQ(runUntilDone(context, headFailure(server.port(), cancel)), HttpErrorCode::Cancelled);
    EXPECT_EQ(server.accepted(), 1);
  }
}

std::string describe(const HttpResult<std::string>& body) {
  if (body) return "body " + *body;
  return std::string(toString(body.error().code)) + " " +
         std::to_string(body.error().status.value_or(0));
}

asio::awaitable<void> readInto(const HttpReply& reply, std::string& outcome) {
  outcome = describe(co_await reply.readBody());
}

// Three body reads: a first one under way, a second asked for meanwhile, then the token is
// cancelled, and a third is asked for after the first has ended.
asio::awaitable<std::vector<std::string>> bodyReads(std::uint16_t port, loop::CancelToken cancel) {
  auto reply = co_await httpGet(LOOPBACK, "/status", optionsFor(port, cancel));
  if (!reply) co_return std::vector<std::string>{"head failed"};
  std::string first;
  asio::co_spawn(co_await asio::this_coro::executor, readInto(*reply, first), asio::detached);
  // Handlers run in order, so after this yield the first read has started and waits for data.
  co_await asio::post(co_await asio::this_coro::executor, asio::use_awaitable);
  const auto second = describe(co_await reply->readBody());
  cancel.cancel();
  while (first.empty()) co_await loop::sleepFor(1ms);
  const auto third = describe(co_await reply->readBody());
  co_return std::vector<std::string>{first, second, third};
}

TEST(HttpGetCancel, CancellingDuringTheBodyFailsItsReadAndEveryLaterOne) {
  asio::io_context context;
  loop::CancelToken cancel;
  LoopbackServer server(context,
                        test::replyAndStall("HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc"));
  const auto outcomes = runUntilDone(context, bodyReads(server.port(), cancel));
  EXPECT_EQ(outcomes,
            (std::vector<std::string>{"cancelled 200", "readInProgress 200", "cancelled 200"}));
}

TEST(HttpResult, ValueOfAFailureThrowsHttpFailure) {
  const HttpResult<int> failed = HttpError{HttpErrorCode::TimedOut, std::nullopt};
  try {
    (void)failed.value();
    FAIL() << "value() returned";
  } catch (const HttpFailure& failure) {
    EXPECT_EQ(failure.error().code, HttpErrorCode::TimedOut);
  }
}

}  // namespace
}  // namespace velmora::http
