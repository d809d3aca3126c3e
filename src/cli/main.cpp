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
#include "platform/system_keyring.hpp"
#include "platform/user_data_folder.hpp"

#if defined(__SANITIZE_ADDRESS__)
// GIO keeps a few bytes for each D-Bus proxy that it initialises for libsecret until the process
// ends. They are the library's own; the suppression names exactly that path (the full unwind lets
// it), so that a leak of ours is still reported.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:g_async_initable_new_valist_async\n";
}
#endif

int main(int argc, char** argv) {
  using namespace velmora;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  cli::CliEnvironment environment;
  environment.preferredLanguages = platform::preferredLanguages();
  environment.dataFolder = platform::userDataFolder();
  environment.listLocalNetworks = [] { return platform::listLocalNetworks(); };
  environment.deviceHttp = std::make_shared<device::BeastDeviceHttp>();
  environment.keyring = platform::systemKeyring();
  environment.errorIsTerminal = isatty(STDERR_FILENO) == 1;
  const auto status = cli::runCli(arguments, environment, std::cin, std::cout, std::cerr);
  std::cout.flush();
  return static_cast<int>(status);
}
