#pragma once

#include <memory>
#include <set>
#include <string>

#include "core/device/device_http.hpp"
#include "devsim/in_process_device_http.hpp"

namespace velmora::contract {

// The simulated devices that the sample states show, answering in-process: a device with a
// password, first-generation devices, a device with two channels, and one that can be unplugged
// so that its rows show why it does not answer.
class SampleHousehold final : public device::DeviceHttp {
 public:
  SampleHousehold();

  // From now on the device at `ip` answers no request, as if it were switched off.
  void unplug(std::string ip) { m_unplugged.insert(std::move(ip)); }

  boost::asio::awaitable<http::HttpResult<std::unique_ptr<device::DeviceReply>>> get(
      net::Ipv4Address address, std::string target, std::chrono::milliseconds timeLimit,
      std::string authorization) override;

 private:
  devsim::InProcessDeviceHttp m_devices;
  std::set<std::string, std::less<>> m_unplugged;
};

}  // namespace velmora::contract
