#include <optional>
#include <utility>

#include "cli/commands.hpp"
#include "cli/scan_choice.hpp"
#include "cli/scan_progress_line.hpp"
#include "cli/task_group.hpp"
#include "core/discovery/scan_settings.hpp"
#include "core/device/device_state_store.hpp"

namespace velmora::cli {
namespace {

discovery::ScanSettings chosenSettings(const Options& options, const net::Ipv4Range& range,
                                       const std::vector<net::LocalNetwork>& networks) {
  auto settings = discovery::scanSettingsFor(range, networks);
  if (options.timeout) settings.timeoutMs = *options.timeout;
  if (options.concurrency) settings.concurrency = *options.concurrency;
  return settings;
}

// Reads the status as the window's discovery page does: with the keyring's password, if any.
boost::asio::awaitable<void> readStatus(const CommandContext& context,
                                        device::DeviceStateStore& states,
                                        device::DiscoveredDevice device) {
  co_await learnPassword(context, device);
  co_await states.loadStatus(std::move(device));
}

}  // namespace

boost::asio::awaitable<CommandResult> runScan(const CommandContext& context) {
  const Options& options = context.invocation.options;
  auto listed = co_await listNetworks(context);
  std::vector<net::LocalNetwork> networks;
  if (auto* list = std::get_if<std::vector<net::LocalNetwork>>(&listed)) {
    networks = std::move(*list);
  } else if (!context.invocation.range) {
    // Without a list there is no default range; a range that was given is still scanned, with
    // the settings for a range outside the machine's networks, as in the window.
    co_return std::move(std::get<CliFailure>(listed));
  }
  auto range = context.invocation.range;
  if (!range) range = defaultScanRange(networkReports(networks, context.t));
  if (!range) co_return CliFailure{"noNetwork", {"cli.noNetwork", {}}};

  device::DeviceStateStore states(context.control, context.credentials.memory());
  TaskGroup statusReads(context.executor);
  ScanProgressLine progress(context.progress, context.environment.errorIsTerminal, context.t,
                            net::formatRange(*range));
  discovery::ScanOptions scan;
  scan.settings = chosenSettings(options, *range, networks);
  // As in the window, each device's status is read the moment it is found, beside the probes.
  scan.onFound = [&](const device::DiscoveredDevice& device) {
    if (!options.noStatus) statusReads.spawn(readStatus(context, states, device));
  };
  scan.onProgress = [&progress](const discovery::ScanProgress& done) { progress.show(done); };
  const auto settings = scan.settings;
  auto found = co_await context.discovery.scanRange(*range, std::move(scan));
  co_await statusReads.wait();
  progress.finish();

  ScanReport report{*range, settings, {}};
  for (auto& device : found) {
    std::optional<device::DeviceState> state;
    if (!options.noStatus) state = states.stateFor(device.mac);
    report.devices.push_back(DeviceReport{std::move(device), std::move(state)});
  }
  co_return Report{std::move(report)};
}

}  // namespace velmora::cli
