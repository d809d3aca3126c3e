/*
 * Tests httpGet and the body read of its reply against real loopback servers that send exact
 * bytes, stall, trickle or close. Most tests go through fetch, which keeps a failure before the
 * head (headError) apart from one during the body (bodyError). A failure after the head carries
 * the status already received, and one before it carries none. Tests that expect a timeout use the
 * SHORT deadline; the others use the long default, so an unexpected wait shows up as a timeout and
 * not as a pass.
 */
#include "core/http/http_get.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <optional>
#include <string>

#include "core/loop/sleep_for.hpp"
#include "fetch_helpers.hpp"
#include "loopback_server.hpp"

namespace velmora::http {

namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;
using namespace test;

// A status outside 200 to 299 makes ok false but is no error: its body can still be read, as with
// the 401.
TEST(HttpGet, EveryStatusIsAReplyAndRedirectsAreNotFollowed) {
  struct Case {
    unsigned status;
    std::string reply;
    bool ok;
    std::string body;
  };
  // The 204 has no length and no body and must finish without waiting for one. The 500 is HTTP/1.0
  // without a length, so its body runs until the server closes the connection.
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
    LoopbackServer server(context, replyWith(row.reply));
    const auto outcome =
        runUntilDone(context, fetch(LOOPBACK, "/shelly", optionsFor(server.port())));
    ASSERT_EQ(outcome.headError, std::nullopt);
    EXPECT_EQ(outcome.status, row.status);
    EXPECT_EQ(outcome.ok, row.ok);
    EXPECT_EQ(outcome.bodyError, std::nullopt);
    EXPECT_EQ(outcome.body, row.body);
    // One connection is enough for each row; the 301 must come back as it is, not as the reply of
    // its Location.
    EXPECT_EQ(server.accepted(), 1);
  }
}

TEST(HttpGet, SendsAPlainGetWithTheTargetAndHost) {
  asio::io_context context;
  // Shared with the server's handler, which stores the received request there for the checks
  // below.
  auto request = std::make_shared<std::string>();
  LoopbackServer server(context, replyWith(okHead("Content-Length: 0\r\n"), request));
  const auto outcome = runUntilDone(
      context, fetch(LOOPBACK, "/rpc/Switch.Set?id=0&on=true", optionsFor(server.port())));
  ASSERT_EQ(outcome.headError, std::nullopt);
  // Searching backwards from position 0 can only match at the start, so this tests that the
  // request begins with this line.
  EXPECT_EQ(request->rfind("GET /rpc/Switch.Set?id=0&on=true HTTP/1.1\r\n", 0), 0u) << *request;
  // The port belongs in Host because the test server does not listen on the default port 80.
  EXPECT_NE(request->find("\r\nHost: 127.0.0.1:" + std::to_string(server.port()) + "\r\n"),
            std::string::npos)
      << *request;
}

TEST(HttpGet, ReadsBodiesOfEveryFraming) {
  struct Case {
    const char* name;
    std::string reply;
  };
  // The same five bytes in three framings: a length of 5, chunks of 2 and 3 ended by a 0 chunk,
  // and no length at all, where closing the connection ends the body.
  const Case cases[] = {
      {"length", okHead("Content-Length: 5\r\n") + "hello"},
      {"chunked", okHead("Transfer-Encoding: chunked\r\n") + "2\r\nhe\r\n3\r\nllo\r\n0\r\n\r\n"},
      {"until close", okHead() + "hello"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto outcome = fetchFrom(replyWith(row.reply));
    EXPECT_EQ(outcome.headError, std::nullopt);
    EXPECT_EQ(outcome.bodyError, std::nullopt);
    EXPECT_EQ(outcome.body, "hello");
  }
}

// The server sends the body only after the client has reported the head: were httpGet to wait
// for the body, it would run into its deadline instead.
asio::awaitable<std::string> headBeforeBody(std::uint16_t port, loop::CancelToken headSeen) {
  auto reply = co_await httpGet(LOOPBACK, "/status", optionsFor(port));
  if (!reply) co_return std::string("failed: ") + std::string(toString(reply.error().code));
  // The cancel token is used here as a plain flag shared by both coroutines, not to cancel the
  // request.
  headSeen.cancel();
  auto body = co_await reply->readBody();
  co_return body ? *body : std::string("body failed");
}

asio::awaitable<void> sendBodyWhenSeen(asio::ip::tcp::socket socket, loop::CancelToken headSeen) {
  const auto head = okHead("Content-Length: 5\r\n");
  co_await asio::async_write(socket, asio::buffer(head), asio::use_awaitable);
  while (!headSeen.cancelled()) co_await loop::sleepFor(1ms);
  // The explicit size of 5 leaves out the terminating zero of the literal, which would otherwise
  // be sent too.
  co_await asio::async_write(socket, asio::buffer("later", 5), asio::use_awaitable);
}

TEST(HttpGet, CompletesWithTheHeadAndReadsTheBodyOnDemand) {
  asio::io_context context;
  loop::CancelToken headSeen;
  LoopbackServer server(context, [headSeen](asio::ip::tcp::socket socket) {
    return sendBodyWhenSeen(std::move(socket), headSeen);
  });
  // Failures return other texts, so "later" proves that the head arrived first and the body after
  // it.
  EXPECT_EQ(runUntilDone(context, headBeforeBody(server.port(), headSeen)), "later");
}

TEST(HttpGet, NoHeadBeforeTheDeadlineTimesOut) {
  struct Case {
    const char* name;
    LoopbackServer::Handler handler;
    LoopbackServer::Accepting accepting;
  };
  // The late answer comes after 2 s, ten times the SHORT deadline of 200 ms. The half head shows
  // that bytes received so far do not count as a reply.
  const Case cases[] = {
      {"never accepted", neverAnswer(), LoopbackServer::Accepting::no},
      {"never answers", neverAnswer(), LoopbackServer::Accepting::yes},
      {"answers too late", replyAfter(2s, okHead("Content-Length: 0\r\n")),
       LoopbackServer::Accepting::yes},
      {"half a head", replyAndStall("HTTP/1.1 200 OK\r\nContent-"), LoopbackServer::Accepting::yes},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    asio::io_context context;
    LoopbackServer server(context, row.handler, row.accepting);
    const auto outcome =
        runUntilDone(context, fetch(LOOPBACK, "/shelly", optionsFor(server.port(), SHORT)));
    // The expected error has no status, since no complete head was read.
    EXPECT_EQ(outcome.headError, error(HttpErrorCode::TimedOut));
  }
}

TEST(HttpGet, ABodyStillArrivingAtTheDeadlineFailsItsRead) {
  struct Case {
    const char* name;
    LoopbackServer::Handler handler;
  };
  // Both trickles are far too long to finish: at one byte per 20 ms, about ten bytes fit into 200
  // ms, against 100000 by length or 1048575 (FFFFF) in the chunk.
  const Case cases[] = {
      {"stalls", replyAndStall(okHead("Content-Length: 100\r\n") + "0123456789")},
      // A byte every 20 ms keeps the connection busy: only a deadline for the whole exchange,
      // not an idle timeout, ends this.
      {"trickles", trickle(okHead("Content-Length: 100000\r\n"), 20ms)},
      {"trickles chunked", trickle(okHead("Transfer-Encoding: chunked\r\n") + "FFFFF\r\n", 20ms)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto outcome = fetchFrom(row.handler, SHORT);
    ASSERT_EQ(outcome.headError, std::nullopt);
    EXPECT_EQ(outcome.status, 200u);
    // The error keeps the 200 from the head, although the body never became complete.
    EXPECT_EQ(outcome.bodyError, error(HttpErrorCode::TimedOut, 200));
  }
}

// The head arrives within the 200 ms deadline, then the client pauses for 400 ms. The read must
// fail even though the server had the two body bytes ready at once: the deadline covers the pause
// too.
TEST(HttpGet, ABodyAskedForAfterTheDeadlineFails) {
  const auto outcome =
      fetchFrom(replyWith(okHead("Content-Length: 2\r\n") + "{}"), SHORT, 2 * SHORT);
  ASSERT_EQ(outcome.headError, std::nullopt);
  EXPECT_EQ(outcome.bodyError, error(HttpErrorCode::TimedOut, 200));
}

TEST(HttpGet, BrokenRepliesFail) {
  struct Case {
    const char* name;
    std::string reply;
    std::optional<HttpError> headError;
    std::optional<HttpError> bodyError;
  };
  // A row expects either a head error or a body error. A four-digit status or a close before the
  // first byte fails the head; 3 of 10 promised bytes, or a chunk size that is not hex, fails only
  // the body read.
  const Case cases[] = {
      {"not http", "garbage\r\n\r\n", error(HttpErrorCode::BadReply), std::nullopt},
      {"bad status", "HTTP/1.1 2000 OK\r\n\r\n", error(HttpErrorCode::BadReply), std::nullopt},
      {"closed without reply", "", error(HttpErrorCode::ConnectionLost), std::nullopt},
      {"body cut short", okHead("Content-Length: 10\r\n") + "abc", std::nullopt,
       error(HttpErrorCode::ConnectionLost, 200)},
      {"bad chunk", okHead("Transfer-Encoding: chunked\r\n") + "zz\r\n", std::nullopt,
       error(HttpErrorCode::BadReply, 200)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto outcome = fetchFrom(replyWith(row.reply));
    EXPECT_EQ(outcome.headError, row.headError);
    EXPECT_EQ(outcome.bodyError, row.bodyError);
  }
}

TEST(HttpGet, ARefusedConnectionFailsWithoutWaitingForTheDeadline) {
  asio::io_context context;
  // A port with no listener, so the connection attempt is refused.
  const auto port = closedPort(context);
  // With a deadline this long, waiting for it would end in timedOut instead.
  const auto outcome = runUntilDone(context, fetch(LOOPBACK, "/shelly", optionsFor(port)));
  EXPECT_EQ(outcome.headError, error(HttpErrorCode::ConnectFailed));
}

// The host is a number by its type; which texts become one is settled where an address enters
// (parseDeviceUrl and the device's URLs).
TEST(HttpGet, RefusesAnythingButAPlainTargetWithoutConnecting) {
  // In order: no leading slash, empty, a space, a line break that would start a header of its own,
  // the DEL control character, and bytes outside ASCII.
  const std::string targets[] = {
      "shelly", "", "/a b", "/status\r\nX-Injected: 1", "/\x7f", "/caf\xc3\xa9",
  };
  for (const auto& target : targets) {
    SCOPED_TRACE(target);
    asio::io_context context;
    LoopbackServer server(context, replyWith(okHead()));
    const auto outcome = runUntilDone(context, fetch(LOOPBACK, target, optionsFor(server.port())));
    EXPECT_EQ(outcome.headError, error(HttpErrorCode::InvalidTarget));
    // The target is checked before connecting, so the server sees no connection at all.
    EXPECT_EQ(server.accepted(), 0);
  }
}

}  // namespace
}  // namespace velmora::http
