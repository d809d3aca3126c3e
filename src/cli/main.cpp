// velmora-cli: the core from a terminal, for scripts and machines without a desktop. Everything
// it does is in runCli; this fills in what the system provides.
#include <unistd.h>

#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/run_cli.hpp"
#include "platform/local_networks.hpp"
#include "platform/preferred_languages.hpp"
#include "platform/user_data_folder.hpp"

int main(int argc, char** argv) {
  using namespace velmora;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  cli::CliEnvironment environment;
  environment.preferredLanguages = platform::preferredLanguages();
  environment.dataFolder = platform::userDataFolder();
  environment.listLocalNetworks = [] { return platform::listLocalNetworks(); };
  environment.deviceHttp = std::make_shared<device::BeastDeviceHttp>();
  environment.errorIsTerminal = isatty(STDERR_FILENO) == 1;
  const auto status = cli::runCli(arguments, environment, std::cout, std::cerr);
  std::cout.flush();
  return static_cast<int>(status);
}
