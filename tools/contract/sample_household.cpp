/*
 * Fills an in-process simulation with four devices and passes requests on to it, except for
 * unplugged addresses, which fail before the simulation sees them.
 */
#include "sample_household.hpp"

#include <utility>

#include "core/net/ipv4.hpp"

namespace velmora::contract {

SampleHousehold::SampleHousehold() {
  // state_samples.cpp finds these devices by MAC and unplugs one by its address, so a change here
  // has to be made there too.
  m_devices.add(R"({"ip": "10.0.0.20", "gen": 2, "model": "SNSW-001P16EU", "mac": "A8032A000020",
                    "name": "Kettle", "password": "s3cret", "switches": [false]})");
  m_devices.add(R"({"ip": "10.0.0.21", "gen": 1, "model": "SHPLG-S", "mac": "E8DB84000021",
                    "meter": true, "switches": [true]})");
  m_devices.add(R"({"ip": "10.0.0.22", "gen": 3, "model": "S3SW-002P16EU", "mac": "34CDB0000022",
                    "name": "Garden pumps", "switches": [false, true]})");
  m_devices.add(R"({"ip": "10.0.0.23", "gen": 1, "model": "SHSW-1", "mac": "A4CF12000023",
                    "password": "boiler", "switches": [false]})");
}

boost::asio::awaitable<http::HttpResult<std::unique_ptr<device::DeviceReply>>> SampleHousehold::get(
    net::Ipv4Address address, std::string target, std::chrono::milliseconds timeLimit,
    std::string authorization) {
  // The lookup compares text, so unplug() must be given the form that formatIpv4 writes. The set
  // is consulted at each request.
  if (m_unplugged.contains(net::formatIpv4(address))) {
    co_return http::HttpError{http::HttpErrorCode::ConnectFailed, std::nullopt};
  }
  co_return co_await m_devices.get(address, std::move(target), timeLimit, std::move(authorization));
}

}  // namespace velmora::contract
