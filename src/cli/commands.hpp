#pragma once

// The commands of velmora-cli. Each runs on the loop of its context and ends with what it found
// or why it failed; none writes to standard output itself.

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <optional>
#include <ostream>
#include <variant>
#include <vector>

#include "cli/cli_environment.hpp"
#include "cli/cli_failure.hpp"
#include "cli/invocation.hpp"
#include "cli/reports.hpp"
#include "core/auth/credential_service.hpp"
#include "core/device/device_control.hpp"
#include "core/discovery/discovery_service.hpp"
#include "core/i18n/translate.hpp"

namespace velmora::cli {

// The services and facts a command works with; all of them outlive the command.
struct CommandContext {
  boost::asio::any_io_executor executor;
  const Invocation& invocation;
  const CliEnvironment& environment;
  i18n::Translate t;
  const device::DeviceControl& control;
  const discovery::DiscoveryService& discovery;
  auth::CredentialService& credentials;
  const std::optional<auth::Secret>& password;  // given on standard input for this run
  std::ostream& progress;                      // standard error; written only when it is a terminal
};

using Report = std::variant<std::vector<NetworkReport>, ScanReport, DeviceReport, SwitchReport,
                            CoverReport, LightReport, std::vector<ProjectReport>>;

// A report, or the failure that ended the command.
using CommandResult = std::variant<Report, CliFailure>;

// The machine's networks, or the listing's failure.
[[nodiscard]] boost::asio::awaitable<std::variant<std::vector<net::LocalNetwork>, CliFailure>>
listNetworks(const CommandContext& context);

// Makes the device's password known before a request, as far as it can be: the one given on
// standard input for this run, else, for a device that asks for one, the one that the window
// kept in the keyring for its MAC (when the keyring answers).
[[nodiscard]] boost::asio::awaitable<void> learnPassword(const CommandContext& context,
                                                         const device::DiscoveredDevice& device);

// The device's state once its status has been read, by the device state store's rules: signed
// in when its password is known, and not asked at all when it reported a password that is not.
[[nodiscard]] boost::asio::awaitable<device::DeviceState> readDeviceState(
    const CommandContext& context, const device::DiscoveredDevice& device);

[[nodiscard]] boost::asio::awaitable<CommandResult> runNetworks(const CommandContext& context);
[[nodiscard]] boost::asio::awaitable<CommandResult> runScan(const CommandContext& context);
[[nodiscard]] boost::asio::awaitable<CommandResult> runStatus(const CommandContext& context);
[[nodiscard]] boost::asio::awaitable<CommandResult> runSwitch(const CommandContext& context);
[[nodiscard]] boost::asio::awaitable<CommandResult> runCover(const CommandContext& context);
[[nodiscard]] boost::asio::awaitable<CommandResult> runLight(const CommandContext& context);
[[nodiscard]] boost::asio::awaitable<CommandResult> runProjects(const CommandContext& context);

}  // namespace velmora::cli
