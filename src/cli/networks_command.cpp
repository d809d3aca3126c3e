/*
 * Asks the discovery service for the machine's networks and turns a listing error into a CLI
 * failure, so that runNetworks only has to wrap the networks in a report or pass the failure on.
 */
#include <string>
#include <utility>

#include "cli/commands.hpp"
#include "cli/scan_choice.hpp"

namespace velmora::cli {

boost::asio::awaitable<std::variant<std::vector<net::LocalNetwork>, CliFailure>> listNetworks(
    const CommandContext& context) {
  auto listing = co_await context.discovery.listLocalNetworks();
  if (auto* failure = std::get_if<net::ListingFailure>(&listing)) {
    co_return CliFailure{"listingFailed", {"cli.listingFailed", {{"reason", failure->message}}}};
  }
  // std::get on a named variant yields an lvalue, so without the move the vector would be copied.
  co_return std::move(std::get<std::vector<net::LocalNetwork>>(listing));
}

boost::asio::awaitable<CommandResult> runNetworks(const CommandContext& context) {
  auto listed = co_await listNetworks(context);
  if (auto* failure = std::get_if<CliFailure>(&listed)) co_return std::move(*failure);
  const auto& networks = std::get<std::vector<net::LocalNetwork>>(listed);
  co_return Report{networkReports(networks, context.t)};
}

}  // namespace velmora::cli
