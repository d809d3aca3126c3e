#include "cli/commands.hpp"

namespace velmora::cli {

boost::asio::awaitable<void> learnPassword(const CommandContext& context,
                                           const device::DiscoveredDevice& device) {
  if (context.password) {
    // The user name that first-generation devices are set up with and later ones know alone.
    context.credentials.memory().keep(
        device.mac, auth::Credentials{std::string(auth::DEFAULT_BASIC_USER), *context.password});
  } else if (device.authEnabled) {
    co_await context.credentials.recall(device.mac);
  }
}

}  // namespace velmora::cli
