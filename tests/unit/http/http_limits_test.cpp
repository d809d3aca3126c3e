/*
 * Fetches from a loopback server whose replies reach or pass the client's size limits, then checks
 * the error reported and the bytes read and held. Each table row pairs a trace name with a server
 * handler, and fetchFrom turns one handler into an outcome with separate head and body errors.
 * Both limits are also tested with a reply that must still succeed.
 */
#include "core/http/http_limits.hpp"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <string>

#include "fetch_helpers.hpp"
#include "loopback_server.hpp"

namespace velmora::http {
namespace {

using namespace test;

TEST(HttpLimits, BodiesStopAtTheLimitWithoutHoldingMore) {
  const std::string block(64 * 1024, 'x');
  // The size line is hexadecimal: 0x10000 is 65536, the 64 * 1024 bytes of block. The two must
  // change together, or the repeated text stops being a valid sequence of chunks.
  std::string chunk = "10000\r\n" + block + "\r\n";
  struct Case {
    const char* name;
    LoopbackServer::Handler handler;
  };
  const Case cases[] = {
      {"endless until close", sendForever(okHead(), block)},
      {"endless chunked", sendForever(okHead("Transfer-Encoding: chunked\r\n"), chunk)},
      {"one huge chunk",
       sendForever(okHead("Transfer-Encoding: chunked\r\n") + "7FFFFFFF\r\n", block)},
      {"announced too long", sendForever(okHead("Content-Length: 1048577\r\n"), block)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    const auto outcome = fetchFrom(row.handler);
    ASSERT_EQ(outcome.headError, std::nullopt);
    EXPECT_EQ(outcome.bodyError, error(HttpErrorCode::BodyTooLarge, 200));
    EXPECT_LE(outcome.bytesHeld, BODY_LIMIT + READ_BUFFER_LIMIT);
    // The endless handlers stop only when a write fails, so this bound shows that the client
    // itself stopped reading soon after the limit.
    EXPECT_LE(outcome.bytesRead, HEAD_LIMIT + BODY_LIMIT + 2 * READ_BUFFER_LIMIT);
  }
}

TEST(HttpLimits, ABodyOfExactlyTheLimitIsRead) {
  const std::string body(BODY_LIMIT, 'b');
  const auto outcome =
      fetchFrom(replyWith(okHead("Content-Length: " + std::to_string(BODY_LIMIT) + "\r\n") + body));
  EXPECT_EQ(outcome.bodyError, std::nullopt);
  EXPECT_EQ(outcome.body.size(), BODY_LIMIT);
}

TEST(HttpLimits, AHeadBeyondItsLimitFailsTheRequest) {
  const auto filler = [](std::size_t size) {
    return "X-Filler: " + std::string(size, 'f') + "\r\n";
  };
  struct Case {
    const char* name;
    LoopbackServer::Handler handler;
    std::optional<HttpError> expected;
  };
  // The first row leaves 200 bytes for the status line, the header names and the line ends, so the
  // whole head stays within HEAD_LIMIT.
  const Case cases[] = {
      {"just inside", replyWith(okHead(filler(HEAD_LIMIT - 200) + "Content-Length: 0\r\n")),
       std::nullopt},
      {"one large header", replyWith(okHead(filler(HEAD_LIMIT))),
       error(HttpErrorCode::HeadTooLarge)},
      {"endless headers", sendForever("HTTP/1.1 200 OK\r\n", filler(100)),
       error(HttpErrorCode::HeadTooLarge)},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fetchFrom(row.handler).headError, row.expected);
  }
}

}  // namespace
}  // namespace velmora::http
