#pragma once

// Helpers for the tests that run inside the network lab (scripts/lab), where the simulated
// devices live at 10.77.0.x and the simulator's control endpoint is named by
// VELMORA_DEVSIM_CONTROL.

#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/device/device_http.hpp"
#include "core/device/device_state.hpp"
#include "core/net/ipv4.hpp"

namespace velmora::lab {

// The lab's address written in dotted form; a test's own typo throws.
[[nodiscard]] net::Ipv4Address labAddress(std::string_view dotted);

// The simulator's control endpoint: one request, its status and body. Blocking; call it only
// while no test coroutine runs.
struct ControlReply {
  unsigned status = 0;
  std::string body;
};
[[nodiscard]] ControlReply control(const std::string& method, const std::string& target,
                                   const std::string& body = {});

// What the client held of one device reply when it let go of it.
struct ReplyCost {
  std::string host;
  std::string target;
  std::size_t bytesRead = 0;
  std::size_t bytesHeld = 0;
};

// The real transport, recording what each reply cost once the reply is dropped.
class RecordingDeviceHttp final : public device::DeviceHttp {
 public:
  RecordingDeviceHttp() = default;

  boost::asio::awaitable<http::HttpResult<std::unique_ptr<device::DeviceReply>>> get(
      net::Ipv4Address host, std::string target, std::chrono::milliseconds timeLimit,
      std::string authorization) override;

  [[nodiscard]] const std::vector<ReplyCost>& costs() const { return *m_costs; }
  [[nodiscard]] const ReplyCost* costOf(const std::string& host) const;

 private:
  device::BeastDeviceHttp m_inner;
  std::shared_ptr<std::vector<ReplyCost>> m_costs = std::make_shared<std::vector<ReplyCost>>();
};

// The state without its power readings, for tests about switching and signing in, which compare
// states whole: a measuring device's readings are no part of what they check.
[[nodiscard]] inline device::DeviceState withoutPower(device::DeviceState state) {
  if (state.status) {
    for (auto& channel : state.status->channels) channel.power.reset();
  }
  return state;
}

}  // namespace velmora::lab
