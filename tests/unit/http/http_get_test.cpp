#include "core/http/http_get.hpp"

#include <gtest/gtest.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <exception>
#include <optional>
#include <ostream>
#include <string>

#include "core/http/http_limits.hpp"
#include "core/loop/sleep_for.hpp"
#include "loopback_server.hpp"

namespace velmora::http {

void PrintTo(const HttpError& error, std::ostream* out) {
  *out << toString(error.code);
  if (error.status) *out << " (status " << *error.status << ")";
}

namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;
using test::LoopbackServer;

// Long enough never to be reached by an exchange that should succeed or fail for another
// reason; a test that ends with timedOut instead shows the expected early end did not happen.
constexpr auto GENEROUS = 10s;
// The deadline of tests that expect it to pass.
constexpr auto SHORT = 200ms;

HttpGetOptions optionsFor(std::uint16_t port, std::chrono::milliseconds deadline = GENEROUS) {
  HttpGetOptions options;
  options.connectTimeout = deadline;
  options.deadline = deadline;
  options.port = port;
  return options;
}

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
asio::awaitable<Outcome> fetch(std::string host, std::string target, HttpGetOptions options,
                               std::chrono::milliseconds pauseBeforeBody = 0ms) {
  Outcome outcome;
  auto reply = co_await httpGet(std::move(host), std::move(target), std::move(options));
  if (!reply) {
    outcome.headError = reply.error();
    co_return outcome;
  }
  outcome.status = reply->status();
  outcome.ok = reply->ok();
  if (pauseBeforeBody > 0ms) co_await loop::sleepFor(pauseBeforeBody);
  auto body = co_await reply->readBody();
  if (body) {
    outcome.body = *body;
  } else {
    outcome.bodyError = body.error();
  }
  outcome.bytesRead = reply->bytesRead();
  outcome.bytesHeld = reply->bytesHeld();
  co_return outcome;
}

// Runs the loop until task has finished; servers still waiting are dropped with the loop.
template <class T>
T runUntilDone(asio::io_context& context, asio::awaitable<T> task) {
  std::optional<T> result;
  std::exception_ptr failure;
  asio::co_spawn(context, std::move(task), [&](std::exception_ptr error, T value) {
    failure = error;
    result.emplace(std::move(value));
    context.stop();
  });
  context.run();
  if (failure) std::rethrow_exception(failure);
  return std::move(*result);
}

Outcome fetchFrom(LoopbackServer::Handler handler, std::chrono::milliseconds deadline = GENEROUS,
                  std::chrono::milliseconds pauseBeforeBody = 0ms) {
  asio::io_context context;
  LoopbackServer server(context, std::move(handler));
  return runUntilDone(
      context, fetch("127.0.0.1", "/shelly", optionsFor(server.port(), deadline), pauseBeforeBody));
}

HttpError error(HttpErrorCode code, std::optional<unsigned> status = std::nullopt) {
  return HttpError{code, status};
}

std::string okHead(std::string_view extraHeaders = "") {
  return "HTTP/1.1 200 OK\r\n" + std::string(extraHeaders) + "\r\n";
}

TEST(HttpGet, EveryStatusIsAReplyAndRedirectsAreNotFollowed) {
  struct Case {
    unsigned status;
    std::string reply;
    bool ok;
    std::string body;
  };
  const Case cases[] = {
      {200, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}", true, "{}"},
      {204, "HTTP/1.1 204 No Content\r\n\r\n", true, ""},
      {299, "HTTP/1.1 299 Odd\r\nContent-Length: 0\r\n\r\n", true, ""},
      {301, "HTTP/1.1 301 Moved\r\nLocation: http://127.0.0.2/\r\nContent-Length: 0\r\n\r\n", false,
       ""},
      {401,
       "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Digest realm=\"x\"\r\n"
       "Content-Length: 6\r\n\r\nlocked",
       false, "locked"},
      {404, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", false, ""},
      {500, "HTTP/1.0 500 Internal Server Error\r\n\r\noops", false, "oops"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.status);
    asio::io_context context;
    LoopbackServer server(context, test::replyWith(row.reply));
    const auto outcome =
        runUntilDone(context, fetch("127.0.0.1", "/shelly", optionsFor(server.port())));
    ASSERT_EQ(outcome.headError, std::nullopt);
    EXPECT_EQ(outcome.status, row.status);
    EXPECT_EQ(outcome.ok, row.ok);
    EXPECT_EQ(outcome.bodyError, std::nullopt);
    EXPECT_EQ(outcome.body, row.body);
    EXPECT_EQ(server.accepted(), 1);
  }
}

TEST(HttpGet, SendsAPlainGetWithTheTargetAndHost) {
  asio::io_context context;
  auto request = std::make_shared<std::string>();
  LoopbackServer server(context, test::replyWith(okHead("Content-Length: 0\r\n"), request));
  const auto outcome = runUntilDone(
      context, fetch("127.0.0.1", "/rpc/Switch.Set?id=0&on=true", optionsFor(server.port())));
  ASSERT_EQ(outcome.headError, std::nullopt);
  EXPECT_EQ(request->rfind("GET /rpc/Switch.Set?id=0&on=true HTTP/1.1\r\n", 0), 0u) << *request;
  EXPECT_NE(request->find("\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"),
            std::string::npos)
      << *request;
}

TEST(HttpGet, ReadsBodiesOfEveryFraming) {
  struct Case {
    const char* name;
    std::string reply;
  };
  const Case cases[] = {
      {"length", okHead("Content-Length: 5\r\n") + "hello"},
      {"chunked", okHead("Transfer-Encoding: chunked\r\n") + "2\r\nhe\r\n3\r\nllo\r\n0\r\n\r\n"},
      {"until close", okHead() + "hello"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto outcome = fetchFrom(test::replyWith(row.reply));
    EXPECT_EQ(outcome.headError, std::nullopt);
    EXPECT_EQ(outcome.bodyError, std::nullopt);
    EXPECT_EQ(outcome.body, "hello");
  }
}

// The server sends the body only after the client has reported the head: were httpGet to wait
// for the body, it would run into its deadline instead.
asio::awaitable<std::string> headBeforeBody(std::uint16_t port, loop::CancelToken headSeen) {
  auto reply = co_await httpGet("127.0.0.1", "/status", optionsFor(port));
  if (!reply) co_return std::string("failed: ") + std::string(toString(reply.error().code));
  headSeen.cancel();
  auto body = co_await reply->readBody();
  co_return body ? *body : std::string("body failed");
}

asio::awaitable<void> sendBodyWhenSeen(asio::ip::tcp::socket socket, loop::CancelToken headSeen) {
  const auto head = okHead("Content-Length: 5\r\n");
  co_await asio::async_write(socket, asio::buffer(head), asio::use_awaitable);
  while (!headSeen.cancelled()) co_await loop::sleepFor(1ms);
  co_await asio::async_write(socket, asio::buffer("later", 5), asio::use_awaitable);
}

TEST(HttpGet, CompletesWithTheHeadAndReadsTheBodyOnDemand) {
  asio::io_context context;
  loop::CancelToken headSeen;
  LoopbackServer server(context, [headSeen](asio::ip::tcp::socket socket) {
    return sendBodyWhenSeen(std::move(socket), headSeen);
  });
  EXPECT_EQ(runUntilDone(context, headBeforeBody(server.port(), headSeen)), "later");
}

TEST(HttpGet, NoHeadBeforeTheDeadlineTimesOut) {
  struct Case {
    const char* name;
    LoopbackServer::Handler handler;
    LoopbackServer::Accepting accepting;
  };
  const Case cases[] = {
      {"never accepted", test::neverAnswer(), LoopbackServer::Accepting::no},
      {"never answers", test::neverAnswer(), LoopbackServer::Accepting::yes},
      {"answers too late", test::replyAfter(2s, okHead("Content-Length: 0\r\n")),
       LoopbackServer::Accepting::yes},
      {"half a head", test::replyAndStall("HTTP/1.1 200 OK\r\nContent-"),
       LoopbackServer::Accepting::yes},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    asio::io_context context;
    LoopbackServer server(context, row.handler, row.accepting);
    const auto outcome =
        runUntilDone(context, fetch("127.0.0.1", "/shelly", optionsFor(server.port(), SHORT)));
    EXPECT_EQ(outcome.headError, error(HttpErrorCode::timedOut));
  }
}

TEST(HttpGet, ABodyStillArrivingAtTheDeadlineFailsItsRead) {
  struct Case {
    const char* name;
    LoopbackServer::Handler handler;
  };
  const Case cases[] = {
      {"stalls", test::replyAndStall(okHead("Content-Length: 100\r\n") + "0123456789")},
      // A byte every 20 ms keeps the connection busy: only a deadline for the whole exchange,
      // not an idle timeout, ends this.
      {"trickles", test::trickle(okHead("Content-Length: 100000\r\n"), 20ms)},
      {"trickles chunked",
       test::trickle(okHead("Transfer-Encoding: chunked\r\n") + "FFFFF\r\n", 20ms)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto outcome = fetchFrom(row.handler, SHORT);
    ASSERT_EQ(outcome.headError, std::nullopt);
    EXPECT_EQ(outcome.status, 200u);
    EXPECT_EQ(outcome.bodyError, error(HttpErrorCode::timedOut, 200));
  }
}

TEST(HttpGet, ABodyAskedForAfterTheDeadlineFails) {
  const auto outcome =
      fetchFrom(test::replyWith(okHead("Content-Length: 2\r\n") + "{}"), SHORT, 2 * SHORT);
  ASSERT_EQ(outcome.headError, std::nullopt);
  EXPECT_EQ(outcome.bodyError, error(HttpErrorCode::timedOut, 200));
}

TEST(HttpGet, BodiesStopAtTheLimitWithoutHoldingMore) {
  const std::string block(64 * 1024, 'x');
  std::string chunk = "10000\r\n" + block + "\r\n";
  struct Case {
    const char* name;
    LoopbackServer::Handler handler;
  };
  const Case cases[] = {
      {"endless until close", test::sendForever(okHead(), block)},
      {"endless chunked", test::sendForever(okHead("Transfer-Encoding: chunked\r\n"), chunk)},
      {"one huge chunk",
       test::sendForever(okHead("Transfer-Encoding: chunked\r\n") + "7FFFFFFF\r\n", block)},
      {"announced too long", test::sendForever(okHead("Content-Length: 1048577\r\n"), block)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto outcome = fetchFrom(row.handler);
    ASSERT_EQ(outcome.headError, std::nullopt);
    EXPECT_EQ(outcome.bodyError, error(HttpErrorCode::bodyTooLarge, 200));
    EXPECT_LE(outcome.bytesHeld, BODY_LIMIT + READ_BUFFER_LIMIT);
    EXPECT_LE(outcome.bytesRead, HEAD_LIMIT + BODY_LIMIT + 2 * READ_BUFFER_LIMIT);
  }
}

TEST(HttpGet, ABodyOfExactlyTheLimitIsRead) {
  const std::string body(BODY_LIMIT, 'b');
  const auto outcome = fetchFrom(
      test::replyWith(okHead("Content-Length: " + std::to_string(BODY_LIMIT) + "\r\n") + body));
  EXPECT_EQ(outcome.bodyError, std::nullopt);
  EXPECT_EQ(outcome.body.size(), BODY_LIMIT);
}

TEST(HttpGet, AHeadBeyondItsLimitFailsTheRequest) {
  const auto filler = [](std::size_t size) {
    return "X-Filler: " + std::string(size, 'f') + "\r\n";
  };
  struct Case {
    const char* name;
    LoopbackServer::Handler handler;
    std::optional<HttpError> expected;
  };
  const Case cases[] = {
      {"just inside", test::replyWith(okHead(filler(HEAD_LIMIT - 200) + "Content-Length: 0\r\n")),
       std::nullopt},
      {"one large header", test::replyWith(okHead(filler(HEAD_LIMIT))),
       error(HttpErrorCode::headTooLarge)},
      {"endless headers", test::sendForever("HTTP/1.1 200 OK\r\n", filler(100)),
       error(HttpErrorCode::headTooLarge)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fetchFrom(row.handler).headError, row.expected);
  }
}

TEST(HttpGet, BrokenRepliesFail) {
  struct Case {
    const char* name;
    std::string reply;
    std::optional<HttpError> headError;
    std::optional<HttpError> bodyError;
  };
  const Case cases[] = {
      {"not http", "garbage\r\n\r\n", error(HttpErrorCode::badReply), std::nullopt},
      {"bad status", "HTTP/1.1 2000 OK\r\n\r\n", error(HttpErrorCode::badReply), std::nullopt},
      {"closed without reply", "", error(HttpErrorCode::connectionLost), std::nullopt},
      {"body cut short", okHead("Content-Length: 10\r\n") + "abc", std::nullopt,
       error(HttpErrorCode::connectionLost, 200)},
      {"bad chunk", okHead("Transfer-Encoding: chunked\r\n") + "zz\r\n", std::nullopt,
       error(HttpErrorCode::badReply, 200)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto outcome = fetchFrom(test::replyWith(row.reply));
    EXPECT_EQ(outcome.headError, row.headError);
    EXPECT_EQ(outcome.bodyError, row.bodyError);
  }
}

TEST(HttpGet, ARefusedConnectionFailsWithoutWaitingForTheDeadline) {
  asio::io_context context;
  const auto port = test::closedPort(context);
  // With a deadline this long, waiting for it would end in timedOut instead.
  const auto outcome = runUntilDone(context, fetch("127.0.0.1", "/shelly", optionsFor(port)));
  EXPECT_EQ(outcome.headError, error(HttpErrorCode::connectFailed));
}

TEST(HttpGet, RefusesAnythingButADottedIpv4HostOrAPlainTargetWithoutConnecting) {
  struct Case {
    std::string host;
    std::string target;
    HttpErrorCode expected;
  };
  const Case cases[] = {
      {"localhost", "/shelly", HttpErrorCode::invalidHost},
      {"127.1", "/shelly", HttpErrorCode::invalidHost},
      {"127.0.0.1.", "/shelly", HttpErrorCode::invalidHost},
      {"127.0.0.1:80", "/shelly", HttpErrorCode::invalidHost},
      {" 127.0.0.1", "/shelly", HttpErrorCode::invalidHost},
      {"::1", "/shelly", HttpErrorCode::invalidHost},
      {"http://127.0.0.1", "/shelly", HttpErrorCode::invalidHost},
      {"", "/shelly", HttpErrorCode::invalidHost},
      {"127.0.0.1", "shelly", HttpErrorCode::invalidTarget},
      {"127.0.0.1", "", HttpErrorCode::invalidTarget},
      {"127.0.0.1", "/a b", HttpErrorCode::invalidTarget},
      {"127.0.0.1", "/status\r\nX-Injected: 1", HttpErrorCode::invalidTarget},
      {"127.0.0.1", "/\x7f", HttpErrorCode::invalidTarget},
      {"127.0.0.1", "/caf\xc3\xa9", HttpErrorCode::invalidTarget},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.host + " " + row.target);
    asio::io_context context;
    LoopbackServer server(context, test::replyWith(okHead()));
    const auto outcome =
        runUntilDone(context, fetch(row.host, row.target, optionsFor(server.port())));
    EXPECT_EQ(outcome.headError, error(row.expected));
    EXPECT_EQ(server.accepted(), 0);
  }
}

}  // namespace
}  // namespace velmora::http
