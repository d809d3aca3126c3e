#pragma once

#include <boost/asio/awaitable.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "core/device/device_http.hpp"
#include "devsim/household.hpp"
#include "devsim/simulated_device.hpp"

namespace velmora::devsim {

// A transport that hands each request to the simulator's device of that address, in-process
// and at once: the device's own sign-in checks decide, without sockets. Records what was sent.
// For tests and benchmarks that need many devices or no network.
class InProcessDeviceHttp final : public device::DeviceHttp {
 public:
  struct Sent {
    std::string host;
    std::string target;
    std::string authorization;
  };

  // Adds a device described as in a household file.
  SimulatedDevice& add(const char* description) { return add(nlohmann::json::parse(description)); }

  SimulatedDevice& add(const nlohmann::json& description) {
    auto household =
        parseHousehold(nlohmann::json{{"devices", nlohmann::json::array({description})}});
    if (!household) throw std::runtime_error(household.error);
    auto spec = household.value->devices.front();
    auto& device = m_devices[spec.ip];
    device = std::make_unique<SimulatedDevice>(std::move(spec));
    return *device;
  }

  // The device at this address.
  SimulatedDevice& at(const std::string& ip) { return *m_devices.at(ip); }

  std::vector<Sent> sent;

  boost::asio::awaitable<http::HttpResult<std::unique_ptr<device::DeviceReply>>> get(
      net::Ipv4Address address, std::string target, std::chrono::milliseconds,
      std::string authorization) override {
    auto host = net::formatIpv4(address);
    sent.push_back(Sent{host, target, authorization});
    const auto found = m_devices.find(host);
    if (found == m_devices.end()) {
      co_return http::HttpError{http::HttpErrorCode::ConnectFailed, std::nullopt};
    }
    co_return std::make_unique<Reply>(found->second->answer(target, authorization));
  }

 private:
  class Reply final : public device::DeviceReply {
   public:
    explicit Reply(devsim::Reply reply) : m_reply(std::move(reply)) {}
    unsigned status() const override { return m_reply.status; }
    std::vector<std::string> challenges() const override {
      std::vector<std::string> values;
      for (const auto& [name, value] : m_reply.headers) {
        if (name == "WWW-Authenticate") values.push_back(value);
      }
      return values;
    }
    boost::asio::awaitable<http::HttpResult<std::string>> readBody() override {
      co_return m_reply.body;
    }
    std::size_t bytesRead() const override { return m_reply.body.size(); }
    std::size_t bytesHeld() const override { return m_reply.body.size(); }

   private:
    devsim::Reply m_reply;
  };

  std::map<std::string, std::unique_ptr<SimulatedDevice>> m_devices;
};

}  // namespace velmora::devsim
