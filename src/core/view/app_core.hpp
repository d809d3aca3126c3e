#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

#include "core/view/app_environment.hpp"
#include "core/view/command_table.hpp"
#include "core/view/platform_service.hpp"
#include "core/view/root_view.hpp"
#include "core/view/view_registry.hpp"
#include "core/view/view_sources.hpp"

namespace velmora::view {

// The sources of shared state the views read. An empty slot gets the stand-in that needs
// nothing stored.
struct AppSources {
  std::unique_ptr<LanguageSource> language;
  std::unique_ptr<ProjectsSource> projects;
};

// The core's side of the bridge: the command table, the views and their pushes. Created, used
// and destroyed on the core loop; the shell posts every call here and carries pushes and
// replies back to its own thread.
class AppCore {
 public:
  AppCore(boost::asio::any_io_executor executor, AppEnvironment environment, PushSink push,
          AppSources sources = {});
  AppCore(const AppCore&) = delete;
  AppCore& operator=(const AppCore&) = delete;
  ~AppCore();

  // Runs the command `name` with arguments given as JSON text.
  void command(std::string_view name, std::string_view argsJson, CommandReply reply);

  // Runs one message as the page posts it: {"command": ..., "args": {...}}.
  void receive(std::string_view message, CommandReply reply);

  // Lets work that must not be lost (saves under way) end, waiting at most `limit`, then calls
  // done on the core loop.
  void finish(std::chrono::milliseconds limit, std::function<void()> done);

  [[nodiscard]] const CommandTable& commands() const noexcept { return m_commands; }
  [[nodiscard]] const RootView& root() const noexcept { return *m_root; }

 private:
  void registerAppCommands();
  void addPlaceholderView(std::string name, std::string titleKey);

  boost::asio::any_io_executor m_executor;
  AppEnvironment m_environment;
  std::unique_ptr<LanguageSource> m_language;
  std::unique_ptr<ProjectsSource> m_projects;
  PlatformService m_platform;
  ViewRegistry m_views;
  CommandTable m_commands;
  std::unique_ptr<RootView> m_root;
};

}  // namespace velmora::view
