// The program's entry: reads the one option WebKitWebDriver passes, builds the configuration on
// a start-up thread with a large stack, and runs the window until it is closed.
#include <clocale>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "shell/application.hpp"
#include "shell/startup_thread.hpp"
#include "shell/web_painting.hpp"
#include "shell/web_script_engine.hpp"

#if defined(__SANITIZE_ADDRESS__)
// GTK, GLib and WebKit keep caches for the life of the process; they are not leaks of ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

namespace {

constexpr int PANIC_STATUS = 101;

}  // namespace

int main(int argc, char** argv) {
  using namespace velmora::shell;
  // Set while this is the only thread: changing the environment is not safe beside others.
  paintPageOnProcessor();
  runPageScriptInterpreted();
  // The locale is read before the toolkit starts (which would set it too): the core starts
  // first and takes its language from it.
  std::setlocale(LC_ALL, "");
  auto mode = LaunchMode::Normal;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--automation") {
      mode = LaunchMode::Automation;
    } else {
      std::cerr << "velmora: unknown option " << argv[i] << '\n';
      return EXIT_FAILURE;
    }
  }

  auto result = buildOnStartupThread(buildAppConfig);
  if (const auto* failure = std::get_if<ThreadNotCreated>(&result)) {
    std::cerr << "unable to create thread with 8MiB stack: " << failure->reason << '\n';
    return EXIT_FAILURE;
  }
  if (std::holds_alternative<BuildPanicked>(result)) {
    std::cerr << "the generated configuration panicked during its creation\n";
    return PANIC_STATUS;
  }

  Application application(std::move(std::get<AppConfig>(result)), mode);
  const int status = application.run();
  if (status != 0) {
    std::cerr << "error while running the application: status " << status << '\n';
  }
  return status;
}
