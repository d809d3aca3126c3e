// velmora-devsim: serves a household of simulated Shelly devices, each on its own IPv4 address,
// and an optional control endpoint through which tests change faults and read switch states.
//
//   velmora-devsim --household FILE [--port N] [--control ADDRESS:PORT] [--ready-file PATH]
//                  [--exit-with-parent]
//   velmora-devsim --household FILE --print-addresses
//
// The device addresses must already be configured on an interface (the lab script does that).
// --ready-file is written once every listener is bound. Exit status: 0 after SIGINT or SIGTERM,
// 1 when a listener cannot be bound, 2 for a wrong command line or household file.

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/signal_set.hpp>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef __linux__
#include <sys/prctl.h>
#include <unistd.h>
#endif

#include "devsim/household.hpp"
#include "devsim/simulator.hpp"

namespace {

namespace asio = boost::asio;
using velmora::devsim::Household;
using velmora::devsim::SimulatorOptions;

enum class ParentWatch { off, on };

struct CommandLine {
  std::string household;
  SimulatorOptions options;
  std::string readyFile;
  bool printAddresses = false;
  ParentWatch parentWatch = ParentWatch::off;
};

constexpr std::string_view USAGE =
    "usage: velmora-devsim --household FILE [--port N] [--control ADDRESS:PORT]\n"
    "                      [--ready-file PATH] [--exit-with-parent] [--print-addresses]\n";

std::optional<unsigned short> parsePort(std::string_view text) {
  unsigned short port = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return port;
}

std::optional<asio::ip::tcp::endpoint> parseEndpoint(std::string_view text) {
  const auto colon = text.rfind(':');
  if (colon == std::string_view::npos) return std::nullopt;
  boost::system::error_code ec;
  const auto address = asio::ip::make_address_v4(std::string{text.substr(0, colon)}, ec);
  const auto port = parsePort(text.substr(colon + 1));
  if (ec || !port) return std::nullopt;
  return asio::ip::tcp::endpoint{address, *port};
}

// Fills `line` from argv; gives the reason when the command line is wrong.
std::string parseCommandLine(const std::vector<std::string_view>& args, CommandLine& line) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (arg == "--print-addresses") {
      line.printAddresses = true;
    } else if (arg == "--exit-with-parent") {
      line.parentWatch = ParentWatch::on;
    } else if (arg == "--household" && hasValue) {
      line.household = args[++i];
    } else if (arg == "--ready-file" && hasValue) {
      line.readyFile = args[++i];
    } else if (arg == "--port" && hasValue) {
      const auto port = parsePort(args[++i]);
      if (!port) return "--port needs a number from 0 to 65535";
      line.options.devicePort = *port;
    } else if (arg == "--control" && hasValue) {
      line.options.control = parseEndpoint(args[++i]);
      if (!line.options.control) return "--control needs ADDRESS:PORT with an IPv4 address";
    } else {
      return "unknown or incomplete argument " + std::string{arg};
    }
  }
  if (line.household.empty()) return "--household is required";
  return {};
}

void watchParent(ParentWatch watch) {
#ifdef __linux__
  // The lab starts the simulator in a namespace of its own; should the lab be killed outright,
  // the simulator must not outlive it.
  if (watch == ParentWatch::on) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1) std::raise(SIGTERM);
  }
#else
  (void)watch;
#endif
}

int serve(const CommandLine& line, Household household) {
  asio::io_context context;
  velmora::devsim::Simulator simulator(context.get_executor(), std::move(household), line.options);
  try {
    simulator.start();
  } catch (const boost::system::system_error& error) {
    std::cerr << "velmora-devsim: " << error.what() << '\n';
    return 1;
  }
  asio::signal_set signals(context, SIGINT, SIGTERM);
  signals.async_wait([&context](const boost::system::error_code&, int) { context.stop(); });
  if (!line.readyFile.empty()) {
    std::ofstream ready(line.readyFile);
    ready << "ready\n";
  }
  context.run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (auto why = parseCommandLine(args, line); !why.empty()) {
    std::cerr << "velmora-devsim: " << why << '\n' << USAGE;
    return 2;
  }
  watchParent(line.parentWatch);
  auto household = velmora::devsim::loadHouseholdFile(line.household);
  if (!household) {
    std::cerr << "velmora-devsim: " << household.error << '\n';
    return 2;
  }
  if (line.printAddresses) {
    for (const auto& device : household.value->devices) std::cout << device.ip << '\n';
    return 0;
  }
  return serve(line, std::move(*household.value));
}
