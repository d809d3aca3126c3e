#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <optional>

#include "devsim/reply.hpp"

namespace velmora::devsim {

using Request = boost::beast::http::request<boost::beast::http::string_body>;
using Response = boost::beast::http::response<boost::beast::http::string_body>;

enum class Connection { keepOpen, close };

// The next request on the connection, or none when the peer went away, sent something that is
// not HTTP or stayed idle for a minute. Request bodies are bounded; the devices never need one.
[[nodiscard]] boost::asio::awaitable<std::optional<Request>> readRequest(
    boost::beast::tcp_stream& stream, boost::beast::flat_buffer& buffer);

[[nodiscard]] Response toResponse(const Reply& reply, Connection connection);

// Writes the whole reply; says whether the connection may serve another request.
[[nodiscard]] boost::asio::awaitable<Connection> writeReply(boost::beast::tcp_stream& stream,
                                                            const Reply& reply,
                                                            Connection connection);

[[nodiscard]] boost::asio::awaitable<void> sleepFor(std::chrono::milliseconds duration);

}  // namespace velmora::devsim
