/*
 * Checks what environment other programs get when they are started from here, and how an address
 * is opened. The first test reads the environment straight from the launch context. The others
 * build a small desktop in a temporary folder, whose handler is a shell script that dumps its
 * environment to a file, so the result is seen from inside the started program. The outcome of a
 * start arrives through the default main context, so a test has to run that context before it
 * looks at the callback's results.
 */
#include "shell/url_opener.hpp"

#include <gtest/gtest.h>

#include <gio/gio.h>
#include <glib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "../storage/store_test_support.hpp"

namespace velmora::shell {
namespace {

namespace fs = std::filesystem;

// Compares the start of each line up to and including the equals sign, so a longer name with the
// same beginning does not match. A variable with an empty value still counts as present.
bool hasVariable(const std::string& environment, const std::string& name) {
  std::istringstream lines(environment);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(name + "=")) return true;
  }
  return false;
}

std::string contextEnvironment(GAppLaunchContext* context) {
  // The list is a copy that belongs to the caller; g_auto frees it with its strings when the
  // function ends.
  g_auto(GStrv) list = g_app_launch_context_get_environment(context);
  std::string text;
  for (auto** entry = list; entry != nullptr && *entry != nullptr; ++entry) {
    text += std::string(*entry) + "\n";
  }
  return text;
}

// The settings this program makes for its own web engine, as main() makes them, and one that
// belongs to the user.
void setEngineSettings() {
  g_setenv("JSC_useJIT", "0", TRUE);
  g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", TRUE);
  g_setenv("VELMORA_TEST_USER_SETTING", "kept", TRUE);
}

TEST(UrlOpener, TheLaunchContextPassesTheEnvironmentOnWithoutTheEngineSettings) {
  // Set before the context is made, so that their absence below can only mean that the context
  // left them out.
  setEngineSettings();
  const auto context = launchContextForOtherPrograms();
  const auto environment = contextEnvironment(context.get());
  EXPECT_FALSE(hasVariable(environment, "JSC_useJIT"));
  EXPECT_FALSE(hasVariable(environment, "WEBKIT_SKIA_ENABLE_CPU_RENDERING"));
  EXPECT_TRUE(hasVariable(environment, "VELMORA_TEST_USER_SETTING"));
  // This process keeps its own settings.
  EXPECT_STREQ(g_getenv("JSC_useJIT"), "0");
}

// A desktop of its own: one program, the default handler of web addresses, which writes the
// environment it was started with into a file. No other program can be chosen.
class DefaultHandlerTest : public ::testing::Test {
 protected:
  DefaultHandlerTest() {
    const auto data = folder.path() / "data";
    const auto config = folder.path() / "config";
    fs::create_directories(data / "applications");
    fs::create_directories(config);
    const auto handler = folder.path() / "handler.sh";
    // The script writes to env.part and then renames it to env within the same folder. The file
    // env therefore appears only with its whole content, and a test that sees it can read it at
    // once.
    storage::testing::writeText(handler, "#!/bin/sh\nenv > '" + (folder.path() / "env.part").string() +
                                             "'\nmv '" + (folder.path() / "env.part").string() +
                                             "' '" + written().string() + "'\n");
    fs::permissions(handler, fs::perms::owner_all);
    storage::testing::writeText(data / "applications" / "velmora-test-browser.desktop",
                                "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" +
                                    handler.string() +
                                    " %u\nMimeType=x-scheme-handler/https;\n");
    storage::testing::writeText(
        config / "mimeapps.list",
        "[Default Applications]\nx-scheme-handler/https=velmora-test-browser.desktop\n");
    // The home and the system-wide search paths both lead into the temporary folder, so programs
    // and defaults installed on the machine are not found.
    g_setenv("XDG_DATA_HOME", data.c_str(), TRUE);
    g_setenv("XDG_DATA_DIRS", data.c_str(), TRUE);
    g_setenv("XDG_CONFIG_HOME", config.c_str(), TRUE);
    g_setenv("XDG_CONFIG_DIRS", config.c_str(), TRUE);
    g_setenv("XDG_RUNTIME_DIR", folder.path().c_str(), TRUE);
    // With no address set, GLib looks for a session bus socket in XDG_RUNTIME_DIR, which is the
    // temporary folder and holds none.
    g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
    g_unsetenv("DISPLAY");
    setEngineSettings();
  }

  fs::path written() const { return folder.path() / "env"; }

  // Runs the default main context, as the GTK thread does, until done holds or the limit.
  template <class Done>
  static void runUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      // FALSE keeps the iteration from blocking, so the deadline is checked even when no event
      // comes; the short sleep spares the processor meanwhile.
      if (!g_main_context_iteration(nullptr, FALSE)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  }

  storage::testing::TemporaryFolder folder;
};

TEST_F(DefaultHandlerTest, StartsTheHandlerAsynchronouslyWithoutTheEngineSettings) {
  bool finished = false;
  std::optional<std::string> failure;
  openWithDefaultHandler("https://velmora.invalid/help", [&](std::optional<std::string> reason) {
    finished = true;
    failure = std::move(reason);
  });
  // The main context has not run yet, so a callback by now would have come from inside the call.
  EXPECT_FALSE(finished) << "the start was waited for";
  // Waits for both, as the callback reports the start while the script writes its file in its own
  // time.
  runUntil([&] { return finished && fs::exists(written()); });
  ASSERT_TRUE(finished);
  EXPECT_EQ(failure, std::nullopt);
  ASSERT_TRUE(fs::exists(written()));
  const auto environment = storage::testing::readText(written());
  EXPECT_FALSE(hasVariable(environment, "JSC_useJIT"));
  EXPECT_FALSE(hasVariable(environment, "WEBKIT_SKIA_ENABLE_CPU_RENDERING"));
  // Guards against an emptied environment, which would pass the two checks above.
  EXPECT_TRUE(hasVariable(environment, "VELMORA_TEST_USER_SETTING"));
}

TEST_F(DefaultHandlerTest, AnAddressThatMayNotBeOpenedIsRefused) {
  std::optional<std::string> failure;
  openWithDefaultHandler("file:///etc/passwd", [&](std::optional<std::string> reason) {
    failure = std::move(reason);
  });
  // The context is not run in this test, so the refusal has to reach the callback before the call
  // returns.
  EXPECT_NE(failure, std::nullopt);
  EXPECT_FALSE(fs::exists(written()));
}

}  // namespace
}  // namespace velmora::shell
