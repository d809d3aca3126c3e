#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <optional>
#include <vector>

#include "devsim/household.hpp"
#include "devsim/simulated_device.hpp"

namespace velmora::devsim {

struct SimulatorOptions {
  // The port every device listens on; 0 lets the system choose one per device (for tests).
  unsigned short devicePort = 80;
  std::optional<boost::asio::ip::tcp::endpoint> control;
};

// Serves a household: one listener per device on its own address, and the control endpoint.
// Everything runs on the given executor's event loop.
class Simulator {
 public:
  Simulator(boost::asio::any_io_executor executor, Household household, SimulatorOptions options);

  // Binds every listener and starts accepting. Throws boost::system::system_error when an
  // address cannot be bound, naming nothing started.
  void start();

  // Closes the listeners; connections already open end when the event loop stops.
  void stop();

  [[nodiscard]] const Devices& devices() const { return m_devices; }
  [[nodiscard]] boost::asio::ip::tcp::endpoint deviceEndpoint(std::size_t index) const;
  [[nodiscard]] std::optional<boost::asio::ip::tcp::endpoint> controlEndpoint() const;

 private:
  boost::asio::any_io_executor m_executor;
  SimulatorOptions m_options;
  Devices m_devices;
  std::vector<boost::asio::ip::tcp::acceptor> m_deviceAcceptors;
  std::optional<boost::asio::ip::tcp::acceptor> m_controlAcceptor;
};

}  // namespace velmora::devsim
