/*
 * Connects the device transport interface to the HTTP client. get packs its arguments into
 * options, waits for the reply head and moves the reply into an object the caller owns, which
 * passes later calls on to it.
 */
#include "core/device/device_http.hpp"

#include <utility>

#include "core/http/http_get.hpp"
#include "core/http/http_reply.hpp"

namespace velmora::device {

namespace {

class BeastDeviceReply final : public DeviceReply {
 public:
  explicit BeastDeviceReply(http::HttpReply reply) : m_reply(std::move(reply)) {}

  [[nodiscard]] unsigned status() const override { return m_reply.status(); }
  [[nodiscard]] std::vector<std::string> challenges() const override {
    return m_reply.challenges();
  }
  [[nodiscard]] boost::asio::awaitable<http::HttpResult<std::string>> readBody() override {
    // This object must outlive the read, which works on its member.
    return m_reply.readBody();
  }
  [[nodiscard]] std::size_t bytesRead() const override { return m_reply.bytesRead(); }
  [[nodiscard]] std::size_t bytesHeld() const override { return m_reply.bytesHeld(); }

 private:
  http::HttpReply m_reply;
};

}  // namespace

boost::asio::awaitable<http::HttpResult<std::unique_ptr<DeviceReply>>> BeastDeviceHttp::get(
    net::Ipv4Address host, std::string target, std::chrono::milliseconds timeLimit,
    std::string authorization) {
  http::HttpGetOptions options;
  options.authorization = std::move(authorization);
  options.connectTimeout = timeLimit;
  // The two limits overlap and do not add up: with 5000 ms, a connect that takes 3000 leaves 2000
  // for the head and body.
  options.deadline = timeLimit;
  options.port = m_port;
  auto reply = co_await http::httpGet(host, std::move(target), std::move(options));
  if (!reply) co_return reply.error();
  co_return std::make_unique<BeastDeviceReply>(std::move(*reply));
}

}  // namespace velmora::device
