/*
 * Talks to the simulator over a blocking socket and wraps the real device transport so that tests
 * can see what each reply cost. A control request runs on an io_context of its own and goes to the
 * endpoint named in the environment. The recording transport passes each successful reply on
 * inside a wrapper that shares its list of costs. The wrapper adds its entry when it is destroyed,
 * so a test finds a cost only after the reply has been released, and a request that failed leaves
 * none.
 */
#include "lab_support.hpp"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace velmora::lab {

namespace asio = boost::asio;
namespace bhttp = boost::beast::http;

namespace {

asio::ip::tcp::endpoint controlEndpoint() {
  const char* url = std::getenv("VELMORA_DEVSIM_CONTROL");
  if (!url) throw std::runtime_error("VELMORA_DEVSIM_CONTROL is not set; run through scripts/lab");
  std::string_view rest(url);
  if (rest.starts_with("http://")) rest.remove_prefix(7);
  const auto colon = rest.find(':');
  const auto host = std::string(rest.substr(0, colon));
  const auto port =
      colon == std::string_view::npos ? 80 : std::stoi(std::string(rest.substr(colon + 1)));
  return {asio::ip::make_address_v4(host), static_cast<unsigned short>(port)};
}

class RecordingReply final : public device::DeviceReply {
 public:
  // The list is shared rather than referenced, so a reply may outlive the transport that made it
  // and still record its cost.
  RecordingReply(std::unique_ptr<device::DeviceReply> inner, ReplyCost cost,
                 std::shared_ptr<std::vector<ReplyCost>> costs)
      : m_inner(std::move(inner)), m_cost(std::move(cost)), m_costs(std::move(costs)) {}
  ~RecordingReply() override {
    // The totals are read here, while the inner reply still exists, so they include whatever the
    // test read of the body.
    m_cost.bytesRead = m_inner->bytesRead();
    m_cost.bytesHeld = m_inner->bytesHeld();
    m_costs->push_back(std::move(m_cost));
  }
  unsigned status() const override { return m_inner->status(); }
  std::vector<std::string> challenges() const override { return m_inner->challenges(); }
  boost::asio::awaitable<http::HttpResult<std::string>> readBody() override {
    return m_inner->readBody();
  }
  std::size_t bytesRead() const override { return m_inner->bytesRead(); }
  std::size_t bytesHeld() const override { return m_inner->bytesHeld(); }

 private:
  std::unique_ptr<device::DeviceReply> m_inner;
  ReplyCost m_cost;
  std::shared_ptr<std::vector<ReplyCost>> m_costs;
};

}  // namespace

net::Ipv4Address labAddress(std::string_view dotted) {
  const auto address = net::parseIpv4(dotted);
  if (!address) throw std::invalid_argument("not a dotted IPv4 address: " + std::string(dotted));
  return *address;
}

ControlReply control(const std::string& method, const std::string& target,
                     const std::string& body) {
  asio::io_context context;
  asio::ip::tcp::socket socket(context);
  // The calls here take no error code, so a refused connection or a broken reply throws and fails
  // the calling test.
  socket.connect(controlEndpoint());
  bhttp::request<bhttp::string_body> request{bhttp::string_to_verb(method), target, 11};
  request.set(bhttp::field::host, "control");
  request.set(bhttp::field::content_type, "application/json");
  request.body() = body;
  // Derives Content-Length from the body, so it has to follow the assignment of the body.
  request.prepare_payload();
  bhttp::write(socket, request);
  boost::beast::flat_buffer buffer;
  bhttp::response<bhttp::string_body> response;
  bhttp::read(socket, buffer, response);
  return ControlReply{response.result_int(), std::move(response.body())};
}

asio::awaitable<http::HttpResult<std::unique_ptr<device::DeviceReply>>> RecordingDeviceHttp::get(
    net::Ipv4Address host, std::string target, std::chrono::milliseconds timeLimit,
    std::string authorization) {
  // The target is copied into the record before the next line moves it away.
  ReplyCost cost{net::formatIpv4(host), target, 0, 0};
  auto reply = co_await m_inner.get(host, std::move(target), timeLimit, std::move(authorization));
  if (!reply) co_return reply.error();
  co_return std::make_unique<RecordingReply>(std::move(*reply), std::move(cost), m_costs);
}

// Gives the entry that was dropped first for this host, even if later ones exist, or null if there
// is none. The pointer leads into the vector and may dangle once another reply is dropped.
const ReplyCost* RecordingDeviceHttp::costOf(const std::string& host) const {
  for (const auto& cost : *m_costs) {
    if (cost.host == host) return &cost;
  }
  return nullptr;
}

}  // namespace velmora::lab
