// The simulator over real loopback sockets: how each fault looks to a client on the wire.
#include <gtest/gtest.h>

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "devsim/simulator.hpp"

namespace velmora::devsim {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using nlohmann::json;
using namespace std::chrono_literals;

// What a client saw of one request: the bytes, and how the connection ended.
struct Exchange {
  // The bytes exactly as read, status line and headers included; a chunked body isn't decoded.
  std::string received;
  // What ended the reading: end of file for an orderly close, connection_reset for an abrupt one.
  // It stays unset when the limit passes first.
  boost::system::error_code end;
  // Starts true and is cleared only once the connection's end is seen, so an exchange cut off by
  // its limit needs no extra step to be marked.
  bool timedOut = true;

  // Without a blank line find() gives npos, and everything received counts as the head.
  [[nodiscard]] std::string head() const { return received.substr(0, received.find("\r\n\r\n")); }
  // Skips the four characters of the blank line; a reply that never got that far has an empty
  // body.
  [[nodiscard]] std::string body() const {
    const auto mark = received.find("\r\n\r\n");
    return mark == std::string::npos ? std::string{} : received.substr(mark + 4);
  }
};

// Takes its arguments by value because the coroutine runs after the call that created it has
// returned; the shared pointer lets exchange() read whatever had arrived when time ran out.
asio::awaitable<void> talk(tcp::endpoint endpoint, std::string request,
                           std::shared_ptr<Exchange> result) {
  tcp::socket socket(co_await asio::this_coro::executor);
  co_await socket.async_connect(endpoint, asio::use_awaitable);
  co_await asio::async_write(socket, asio::buffer(request), asio::use_awaitable);
  std::array<char, 4096> chunk{};
  // Reads until the connection ends and pays no heed to Content-Length, because how it ends is
  // part of what the faults have to show.
  for (;;) {
    // as_tuple hands the error back as a value, so the end of the connection is a result to record
    // and not an exception.
    auto [ec, bytes] =
        co_await socket.async_read_some(asio::buffer(chunk), asio::as_tuple(asio::use_awaitable));
    result->received.append(chunk.data(), bytes);
    if (ec) {
      result->end = ec;
      result->timedOut = false;
      co_return;
    }
  }
}

// Sends one request (with its body, if any) and reads until the server ends the connection or
// the limit passes; a limit that passes is part of what some faults must show.
Exchange exchange(tcp::endpoint endpoint, const std::string& method, const std::string& target,
                  std::chrono::milliseconds limit, const std::string& body = {}) {
  // Since talk() reads to the end of the connection, the request asks the server to close it;
  // otherwise an ordinary reply would also last until the limit.
  const std::string request =
      method + " " + target + " HTTP/1.1\r\nHost: device\r\n" +
      "Connection: close\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
  auto result = std::make_shared<Exchange>();
  // The client has its own io_context, run on the test's thread, apart from the one that serves
  // the devices on m_thread.
  asio::io_context client;
  asio::co_spawn(client, talk(endpoint, request, result), asio::detached);
  // Returns early when talk() finishes. If the limit passes, destroying the context on return also
  // destroys the suspended coroutine and closes its socket.
  client.run_for(limit);
  return *result;
}

json parse(const std::string& text) { return json::parse(text, nullptr, false); }

class DevsimServer : public ::testing::Test {
 protected:
  void SetUp() override {
    auto household = parseHousehold(parse(R"({"devices": [
        {"ip": "127.0.0.1", "gen": 2, "model": "SNSW-001X16EU", "mac": "A8032AB12020",
         "switches": [false]}]})"));
    // A fatal failure here skips the test body but not TearDown, which therefore checks whether
    // the thread was ever started.
    ASSERT_TRUE(household) << household.error;
    // Port 0 lets the system pick a free control port, so the real endpoints can only be asked for
    // after start().
    m_simulator = std::make_unique<Simulator>(
        m_server.get_executor(), std::move(*household.value),
        SimulatorOptions{0, tcp::endpoint{asio::ip::make_address_v4("127.0.0.1"), 0}});
    m_simulator->start();
    m_device = m_simulator->deviceEndpoint(0);
    m_control = *m_simulator->controlEndpoint();
    // Comes last: run() returns as soon as a context has no work, so the simulator must be started
    // first, and the endpoints are read before a second thread is involved.
    m_thread = std::thread([this] { m_server.run(); });
  }

  void TearDown() override {
    // Stopping makes run() return so that the join can finish; a std::thread destroyed while still
    // joinable would end the program.
    m_server.stop();
    if (m_thread.joinable()) m_thread.join();
  }

  // Sends a list with this single fault. The tests count on it replacing the faults set before. A
  // failed assertion leaves only this helper, not the test that called it.
  void setFault(const std::string& fault) {
    const Exchange put =
        exchange(m_control, "PUT", "/devices/A8032AB12020/faults", 5s, "[" + fault + "]");
    ASSERT_NE(put.head().find(" 200 "), std::string::npos) << put.received;
  }

  // Declared before the simulator so that it is destroyed after it, as the simulator works on this
  // context's executor.
  asio::io_context m_server;
  std::unique_ptr<Simulator> m_simulator;
  std::thread m_thread;
  tcp::endpoint m_device;
  tcp::endpoint m_control;
};

TEST_F(DevsimServer, EachFaultShowsOnTheWire) {
  struct Case {
    const char* fault;
    // For most rows only a ceiling, as the server ends the connection sooner. The faults that
    // never finish use up all of it, so theirs are short.
    std::chrono::milliseconds limit;
    void (*expect)(const Exchange&);
  };
  const Case cases[] = {
      {R"({"kind":"delayHead","ms":50})", 5s,
       [](const Exchange& x) { EXPECT_TRUE(parse(x.body()).is_object()); }},
      {R"({"kind":"slowBody","ms":100})", 5s,
       [](const Exchange& x) { EXPECT_TRUE(parse(x.body()).contains("switch:0")); }},
      {R"({"kind":"status","status":403})", 5s,
       [](const Exchange& x) { EXPECT_EQ(x.head().substr(0, 13), "HTTP/1.1 403 "); }},
      {R"({"kind":"notJson"})", 5s,
       [](const Exchange& x) { EXPECT_TRUE(parse(x.body()).is_discarded()); }},
      {R"({"kind":"jsonArray"})", 5s,
       [](const Exchange& x) { EXPECT_TRUE(parse(x.body()).is_array()); }},
      {R"({"kind":"emptyBody"})", 5s, [](const Exchange& x) { EXPECT_EQ(x.body(), ""); }},
      {R"({"kind":"oversized","bytes":300000})", 5s,
       [](const Exchange& x) {
         // The reply is padded to at least the requested size and still has to be a valid status.
         EXPECT_GE(x.body().size(), 300000u);
         EXPECT_TRUE(parse(x.body()).contains("switch:0"));
       }},
      {R"({"kind":"deepNesting","depth":20000})", 5s,
       [](const Exchange& x) {
         // Looks for the run of brackets in the raw text, without parsing it.
         EXPECT_NE(x.body().find(std::string(20000, '[')), std::string::npos);
       }},
      {R"({"kind":"hangUp"})", 5s,
       [](const Exchange& x) {
         // No bytes arrive here or with "noReply"; what tells them apart is that this connection
         // was ended by the server before the limit.
         EXPECT_FALSE(x.timedOut);
         EXPECT_EQ(x.received, "");
       }},
      {R"({"kind":"reset"})", 5s,
       [](const Exchange& x) {
         // The connection must break with a reset instead of an orderly end, and before a complete
         // JSON object has arrived.
         EXPECT_EQ(x.end, asio::error::connection_reset);
         EXPECT_FALSE(parse(x.body()).is_object());
       }},
      {R"({"kind":"noReply"})", 300ms,
       [](const Exchange& x) {
         EXPECT_TRUE(x.timedOut);
         EXPECT_EQ(x.received, "");
       }},
      {R"({"kind":"endlessBody"})", 500ms,
       [](const Exchange& x) {
         EXPECT_TRUE(x.timedOut);
         // The head arrives and announces a chunked body, which then is still unfinished when the
         // limit passes.
         EXPECT_NE(x.head().find("chunked"), std::string::npos);
       }},
  };
  for (const auto& [fault, limit, expect] : cases) {
    SCOPED_TRACE(fault);
    setFault(fault);
    expect(exchange(m_device, "GET", "/rpc/Shelly.GetStatus", limit));
  }
}

TEST_F(DevsimServer, FaultsDecideWhetherTheDeviceActsAndClearingLetsARetrySucceed) {
  // A device that answers 500 did not switch; one whose reply is only late did.
  setFault(R"({"kind":"status","status":500,"path":"/rpc/Switch.Set"})");
  EXPECT_EQ(exchange(m_device, "GET", "/rpc/Switch.Set?id=0&on=true", 5s).head().substr(0, 12),
            "HTTP/1.1 500");
  // Asked through the control endpoint, which the fault on the device's path doesn't touch, to see
  // the real state of the switch.
  EXPECT_EQ(parse(exchange(m_control, "GET", "/devices/A8032AB12020", 5s).body())["switches"],
            json::array({false}));

  setFault(R"({"kind":"delayHead","ms":10,"path":"/rpc/Switch.Set"})");
  // was_on being false confirms once more that the first request, answered with 500, had changed
  // nothing.
  EXPECT_EQ(parse(exchange(m_device, "GET", "/rpc/Switch.Set?id=0&on=true", 5s).body()),
            parse(R"({"was_on":false})"));
  EXPECT_EQ(parse(exchange(m_control, "GET", "/devices/A8032AB12020", 5s).body())["switches"],
            json::array({true}));

  setFault(R"({"kind":"status","status":404})");
  // This fault names no path, so it also strikes /shelly.
  EXPECT_EQ(exchange(m_device, "GET", "/shelly", 5s).head().substr(0, 12), "HTTP/1.1 404");
  exchange(m_control, "DELETE", "/devices/A8032AB12020/faults", 5s);
  EXPECT_EQ(parse(exchange(m_device, "GET", "/shelly", 5s).body())["model"], "SNSW-001X16EU");

  const json log = parse(exchange(m_control, "GET", "/devices/A8032AB12020/requests", 5s).body());
  // The log keeps the device's requests in order, including those answered by a fault, and leaves
  // out the ones sent to the control endpoint.
  EXPECT_EQ(log, json::array({"/rpc/Switch.Set?id=0&on=true", "/rpc/Switch.Set?id=0&on=true",
                              "/shelly", "/shelly"}));
}

}  // namespace
}  // namespace velmora::devsim
