/*
 * Opens a listener for each device and, if asked for, one for control, then runs an accept loop on
 * each. A loop starts a separate coroutine per connection, so a slow client does not hold up the
 * next accept. The coroutines refer to the acceptors and devices owned by the Simulator, which
 * must outlive them.
 */
#include "devsim/simulator.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <exception>
#include <iostream>
#include <string>

#include "devsim/control_api.hpp"
#include "devsim/device_session.hpp"

namespace velmora::devsim {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

tcp::acceptor listenOn(const asio::any_io_executor& executor, const tcp::endpoint& endpoint) {
  tcp::acceptor acceptor(executor);
  try {
    acceptor.open(endpoint.protocol());
    // The option has to be set before bind to have an effect on it.
    acceptor.set_option(asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen(asio::socket_base::max_listen_connections);
  } catch (const boost::system::system_error& error) {
    // The error is thrown again with its code kept and the address added, so that with many
    // devices it is clear which one failed.
    throw boost::system::system_error(error.code(), "cannot listen on " +
                                                        endpoint.address().to_string() + ":" +
                                                        std::to_string(endpoint.port()));
  }
  return acceptor;
}

void reportFailure(std::exception_ptr failure) {
  // The handler also runs when a coroutine ends normally, and then the pointer is null.
  if (!failure) return;
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    std::cerr << "velmora-devsim: " << error.what() << '\n';
  }
}

// Accepts until the listener is closed; each connection is served on its own.
template <class Serve>
asio::awaitable<void> acceptLoop(tcp::acceptor& acceptor, Serve serve) {
  for (;;) {
    auto [ec, socket] = co_await acceptor.async_accept(asio::as_tuple(asio::use_awaitable));
    // Closing the acceptor aborts a pending accept. The is_open test covers a close that came
    // after the accept had already completed; other errors just lead to the next accept.
    if (ec == asio::error::operation_aborted || !acceptor.is_open()) co_return;
    if (ec) continue;
    asio::co_spawn(acceptor.get_executor(), serve(std::move(socket)), reportFailure);
  }
}

}  // namespace

Simulator::Simulator(asio::any_io_executor executor, Household household, SimulatorOptions options)
    : m_executor(std::move(executor)), m_options(options) {
  for (auto& spec : household.devices) {
    m_devices.push_back(std::make_unique<SimulatedDevice>(std::move(spec)));
  }
}

void Simulator::start() {
  for (const auto& device : m_devices) {
    const tcp::endpoint endpoint{asio::ip::make_address_v4(device->spec().ip),
                                 m_options.devicePort};
    m_deviceAcceptors.push_back(listenOn(m_executor, endpoint));
  }
  if (m_options.control) m_controlAcceptor.emplace(listenOn(m_executor, *m_options.control));

  // Accepting starts after all listeners are bound, so a failed bind throws before any connection
  // is taken. The vector must also be complete by now: each loop keeps a reference to its
  // acceptor, and a later push_back could move the elements.
  for (std::size_t index = 0; index < m_devices.size(); ++index) {
    SimulatedDevice& device = *m_devices[index];
    auto serve = [&device](tcp::socket socket) { return serveDevice(std::move(socket), device); };
    asio::co_spawn(m_executor, acceptLoop(m_deviceAcceptors[index], serve), reportFailure);
  }
  if (m_controlAcceptor) {
    auto serve = [this](tcp::socket socket) { return serveControl(std::move(socket), m_devices); };
    asio::co_spawn(m_executor, acceptLoop(*m_controlAcceptor, serve), reportFailure);
  }
}

// The loops end once the event loop delivers the aborted accepts, so it has to keep running for
// that.
void Simulator::stop() {
  boost::system::error_code ignored;
  for (auto& acceptor : m_deviceAcceptors) acceptor.close(ignored);
  if (m_controlAcceptor) m_controlAcceptor->close(ignored);
}

// Gives the port really bound, also when port 0 was asked for. The index follows the order of the
// devices; before start there are no acceptors and at throws.
tcp::endpoint Simulator::deviceEndpoint(std::size_t index) const {
  return m_deviceAcceptors.at(index).local_endpoint();
}

std::optional<tcp::endpoint> Simulator::controlEndpoint() const {
  if (!m_controlAcceptor) return std::nullopt;
  return m_controlAcceptor->local_endpoint();
}

}  // namespace velmora::devsim
