#pragma once

#include <algorithm>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/device/device_http.hpp"

namespace velmora::device::test {

// What the fake transport answers to one request.
struct FakeResponse {
  std::optional<http::HttpErrorCode> failure;  // no reply head at all
  unsigned status = 200;
  std::string body;
  std::optional<http::HttpErrorCode> bodyFailure;  // the head arrives, the body read fails
  std::vector<std::string> challenges;             // WWW-Authenticate values
};

inline FakeResponse reply(unsigned status, std::string body = {}) {
  FakeResponse response;
  response.status = status;
  response.body = std::move(body);
  return response;
}
inline FakeResponse reply(std::string body) { return reply(200, std::move(body)); }
inline FakeResponse noReply(http::HttpErrorCode code) {
  FakeResponse response;
  response.failure = code;
  return response;
}
inline FakeResponse bodyFails(http::HttpErrorCode code) {
  FakeResponse response;
  response.bodyFailure = code;
  return response;
}

struct FakeRequest {
  std::string host;
  std::string target;
  std::chrono::milliseconds timeLimit{0};
  std::string authorization;
};

// A transport without a network. By default it answers at once through `respond`; with `hold`
// set, every request waits until the test releases it, so the test decides the order in which
// replies arrive. Counts the requests in flight and the body reads.
class FakeDeviceHttp final : public DeviceHttp {
 public:
  std::function<FakeResponse(const FakeRequest&)> respond = [](const FakeRequest&) {
    return FakeResponse{};
  };
  bool hold = false;

  std::vector<FakeRequest> requests;
  std::size_t inFlight = 0;
  std::size_t maxInFlight = 0;
  std::shared_ptr<std::size_t> bodyReads = std::make_shared<std::size_t>(0);

  // Completes the held request with this index (in the order they were sent).
  void release(std::size_t index, FakeResponse response) {
    auto& gate = *m_gates.at(index);
    gate.response = std::move(response);
    gate.timer.cancel();
  }

  boost::asio::awaitable<http::HttpResult<std::unique_ptr<DeviceReply>>> get(
      net::Ipv4Address host, std::string target, std::chrono::milliseconds timeLimit,
      std::string authorization) override {
    requests.push_back(FakeRequest{net::formatIpv4(host), std::move(target), timeLimit,
                                   std::move(authorization)});
    ++inFlight;
    maxInFlight = std::max(maxInFlight, inFlight);
    FakeResponse response;
    if (hold) {
      auto gate = std::make_shared<Gate>(co_await boost::asio::this_coro::executor);
      m_gates.push_back(gate);
      const auto [ignored] =
          co_await gate->timer.async_wait(boost::asio::as_tuple(boost::asio::use_awaitable));
      (void)ignored;
      response = gate->response.value_or(noReply(http::HttpErrorCode::Cancelled));
    } else {
      response = respond(requests.back());
    }
    --inFlight;
    if (response.failure) co_return http::HttpError{*response.failure, std::nullopt};
    co_return std::make_unique<Reply>(std::move(response), bodyReads);
  }

 private:
  struct Gate {
    explicit Gate(boost::asio::any_io_executor executor)
        : timer(std::move(executor), boost::asio::steady_timer::time_point::max()) {}
    boost::asio::steady_timer timer;
    std::optional<FakeResponse> response;
  };

  class Reply final : public DeviceReply {
   public:
    Reply(FakeResponse response, std::shared_ptr<std::size_t> reads)
        : m_response(std::move(response)), m_reads(std::move(reads)) {}
    unsigned status() const override { return m_response.status; }
    std::vector<std::string> challenges() const override { return m_response.challenges; }
    boost::asio::awaitable<http::HttpResult<std::string>> readBody() override {
      ++*m_reads;
      if (m_response.bodyFailure) {
        co_return http::HttpError{*m_response.bodyFailure, m_response.status};
      }
      co_return m_response.body;
    }
    std::size_t bytesRead() const override { return m_response.body.size(); }
    std::size_t bytesHeld() const override { return m_response.body.size(); }

   private:
    FakeResponse m_response;
    std::shared_ptr<std::size_t> m_reads;
  };

  std::vector<std::shared_ptr<Gate>> m_gates;
};

// Runs every handler that is ready now, without waiting for held requests.
inline void runReady(boost::asio::io_context& context) {
  context.restart();
  context.poll();
}

// Starts task on the context and keeps its outcome, so that a test can drive the loop step by
// step and look at the result afterwards.
template <class T>
struct Outcome {
  std::optional<T> value;
  std::exception_ptr error;
  bool finished = false;
};

template <class T>
std::shared_ptr<Outcome<T>> start(boost::asio::io_context& context,
                                  boost::asio::awaitable<T> task) {
  auto outcome = std::make_shared<Outcome<T>>();
  boost::asio::co_spawn(context, std::move(task), [outcome](std::exception_ptr error, T value) {
    outcome->finished = true;
    outcome->error = error;
    if (!error) outcome->value = std::move(value);
  });
  return outcome;
}

inline std::shared_ptr<Outcome<bool>> start(boost::asio::io_context& context,
                                            boost::asio::awaitable<void> task) {
  auto outcome = std::make_shared<Outcome<bool>>();
  boost::asio::co_spawn(context, std::move(task), [outcome](std::exception_ptr error) {
    outcome->finished = true;
    outcome->error = error;
    if (!error) outcome->value = true;
  });
  return outcome;
}

// Runs task to its end and hands back its result.
template <class T>
T runToEnd(boost::asio::io_context& context, boost::asio::awaitable<T> task) {
  auto outcome = start(context, std::move(task));
  context.restart();
  context.run();
  if (outcome->error) std::rethrow_exception(outcome->error);
  if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
}

}  // namespace velmora::device::test
