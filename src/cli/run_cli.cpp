/*
 * Takes one invocation from its arguments to an exit status. runCli parses, chooses the language,
 * answers usage errors, help and version itself, and only then reads a password and runs the
 * command on an event loop. The command yields either a report, written to out as text or JSON, or
 * a failure, which goes through fail. The translator has to exist before the first error can be
 * shown, so the language is settled right after parsing.
 */
#include "cli/run_cli.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <exception>
#include <optional>
#include <utility>

#include "cli/commands.hpp"
#include "cli/json_output.hpp"
#include "cli/parse_arguments.hpp"
#include "cli/text_output.hpp"
#include "core/app_version.hpp"
#include "core/i18n/detect_language.hpp"
#include "core/i18n/translator.hpp"
#include "core/text/wipe.hpp"

namespace velmora::cli {
namespace {

// Merges several lambdas into one visitor whose call operators overload each other, so that
// std::visit picks by type. A Report alternative that no lambda accepts does not compile.
template <class... Visitors>
struct Overloaded : Visitors... {
  using Visitors::operator()...;
};
// Clang does not yet deduce the arguments of an aggregate on its own.
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

std::string reportText(const Report& report, const i18n::Translate& t) {
  return std::visit(
      Overloaded{
          [&](const std::vector<NetworkReport>& networks) { return networksText(networks, t); },
          [&](const ScanReport& scan) { return scanText(scan, t); },
          [&](const DeviceReport& device) { return deviceText(device, t); },
          [&](const SwitchReport& switched) { return switchText(switched, t); },
          [&](const CoverReport& cover) { return coverText(cover, t); },
          [&](const LightReport& light) { return lightText(light, t); },
          [&](const std::vector<ProjectReport>& projects) { return projectsText(projects, t); },
      },
      report);
}

// A single device goes to statusJson, which wraps it in an object under "device", and not to
// deviceJson.
JsonDocument reportJson(const Report& report, const i18n::Translate& t) {
  return std::visit(
      Overloaded{
          [&](const std::vector<NetworkReport>& networks) { return networksJson(networks); },
          [&](const ScanReport& scan) { return scanJson(scan, t); },
          [&](const DeviceReport& device) { return statusJson(device, t); },
          [&](const SwitchReport& switched) { return switchJson(switched, t); },
          [&](const CoverReport& cover) { return coverJson(cover, t); },
          [&](const LightReport& light) { return lightJson(light, t); },
          [&](const std::vector<ProjectReport>& projects) { return projectsJson(projects); },
      },
      report);
}

// Not a coroutine itself: it hands back the chosen command's awaitable, which has not started yet.
// The context is passed on by reference and must live until the loop has finished.
boost::asio::awaitable<CommandResult> runCommand(const CommandContext& context) {
  switch (context.invocation.command) {
    case Command::networks:
      return runNetworks(context);
    case Command::scan:
      return runScan(context);
    case Command::status:
      return runStatus(context);
    case Command::switchChannel:
      return runSwitch(context);
    case Command::cover:
      return runCover(context);
    case Command::light:
      return runLight(context);
    // runCli answers help and version before a loop is made, so of these three only projects gets
    // here.
    case Command::projects:
    case Command::help:
    case Command::version:
      break;
  }
  return runProjects(context);
}

// Runs the command on a loop of its own until the loop has nothing left to do.
CommandResult runOnLoop(const Invocation& invocation, const CliEnvironment& environment,
                        const i18n::Translate& t, const std::optional<auth::Secret>& password,
                        std::ostream& err) {
  // Declared first and therefore destroyed last, after the services and the context below. The 1
  // is a hint to Asio that a single thread runs the loop.
  boost::asio::io_context loop{1};
  const device::DeviceControl control(
      environment.deviceHttp, invocation.options.timeout.value_or(device::DEVICE_TIME_LIMIT));
  const discovery::DiscoveryService discovery(environment.deviceHttp,
                                              environment.listLocalNetworks);
  auth::CredentialService credentials(environment.keyring);
  const CommandContext context{loop.get_executor(), invocation,  environment, t,  control,
                               discovery,           credentials, password,    err};
  std::optional<CommandResult> result;
  // Only queues the command; it runs inside loop.run() below. That call blocks, so the context and
  // the captured result are still alive whenever the command or this handler uses them.
  boost::asio::co_spawn(loop, runCommand(context),
                        [&result](std::exception_ptr error, CommandResult outcome) {
                          // An exception that leaves the command arrives here as a value and does
                          // not come out of run(). The outcome is then only a default-constructed
                          // placeholder, so the error has to be looked at first.
                          if (error) {
                            result = CliFailure{"unexpected", {"error.unexpected", {}}};
                          } else {
                            result = std::move(outcome);
                          }
                        });
  loop.run();
  // The result is still empty if the loop ran out of work before the command completed, which is
  // reported as unexpected too.
  return result ? std::move(*result) : CliFailure{"unexpected", {"error.unexpected", {}}};
}

// The first line of the input, without its line break; none when there is no such line or it is
// empty.
std::optional<auth::Secret> readPasswordLine(std::istream& in) {
  std::string line;
  // A last line without a line break still counts as read; getline fails when the input ends
  // before any character.
  if (!std::getline(in, line)) {
    text::wipe(line);
    return std::nullopt;
  }
  // Input with CRLF line ends leaves the '\r' behind: "abc\r\n" is read as "abc\r" and becomes
  // "abc". Other white space stays part of the password.
  if (line.ends_with('\r')) line.pop_back();
  if (line.empty()) return std::nullopt;
  return auth::Secret(std::move(line));
}

// The message for people goes to err in both modes. With --json, out gets a document as well, so a
// script that reads standard output finds JSON after a failure too.
ExitStatus fail(const CliFailure& failure, const Options& options, const i18n::Translate& t,
                std::ostream& out, std::ostream& err) {
  err << failureText(failure, t);
  if (failure.status == ExitStatus::usage) err << t("cli.seeHelp", {}) << '\n';
  if (options.json) out << formatJson(failureJson(failure, t));
  return failure.status;
}

}  // namespace

ExitStatus runCli(std::span<const std::string_view> arguments, const CliEnvironment& environment,
                  std::istream& in, std::ostream& out, std::ostream& err) {
  const auto parsed = parseArguments(arguments);
  const Invocation& invocation = parsed.invocation;
  // A --language option wins over the system's preference. detectLanguage is called either way,
  // because value_or evaluates its argument first.
  const auto language =
      invocation.options.language.value_or(i18n::detectLanguage(environment.preferredLanguages));
  const auto t = i18n::translatorFor(language);
  // parseArguments reports no usage error along with --help or --version, so this test does not
  // keep them from being answered.
  if (parsed.usageError) {
    return fail(CliFailure{"usage", *parsed.usageError, ExitStatus::usage}, invocation.options, t,
                out, err);
  }
  if (invocation.command == Command::help) {
    out << t("cli.usage", {}) << '\n';
    return ExitStatus::success;
  }
  if (invocation.command == Command::version) {
    out << "velmora-cli " << appVersion() << '\n';
    return ExitStatus::success;
  }
  std::optional<auth::Secret> password;
  // The input is touched only on request, so a command without this option does not wait for it.
  if (invocation.options.passwordFromStdin) {
    password = readPasswordLine(in);
    // A password that was announced but is empty or absent ends the run here, before any command
    // starts without it.
    if (!password) {
      return fail(CliFailure{"usage", {"cli.noPassword", {}}, ExitStatus::usage},
                  invocation.options, t, out, err);
    }
  }
  const auto result = runOnLoop(invocation, environment, t, password, err);
  if (const auto* failure = std::get_if<CliFailure>(&result)) {
    return fail(*failure, invocation.options, t, out, err);
  }
  const auto& report = std::get<Report>(result);
  out << (invocation.options.json ? formatJson(reportJson(report, t)) : reportText(report, t));
  return ExitStatus::success;
}

}  // namespace velmora::cli
