#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string_view>

#include "core/app/app_environment.hpp"
#include "core/app/platform_service.hpp"
#include "core/auth/credential_service.hpp"
#include "core/bridge/command_table.hpp"
#include "core/bridge/view_registry.hpp"
#include "core/device/device_control.hpp"
#include "core/device/device_http.hpp"
#include "core/device/device_state_store.hpp"
#include "core/discovery/discovery_service.hpp"
#include "core/i18n/i18n_service.hpp"
#include "core/loop/clock.hpp"
#include "core/loop/one_shot_value.hpp"
#include "core/loop/subscription.hpp"
#include "core/project/project_service.hpp"
#include "core/storage/save_retry.hpp"
#include "core/storage/storage_service.hpp"
#include "core/storage/store_file_access.hpp"
#include "core/view/discovery/discovery_page.hpp"
#include "core/view/project/project_page.hpp"
#include "core/view/root_view.hpp"
#include "core/view/sign_in/sign_in_forms.hpp"

namespace velmora::app {

// How the core reaches the disk and the devices. The program uses the defaults; tests put in a
// transport or file access whose timing they decide.
struct AppTransports {
  std::shared_ptr<storage::StoreFileAccess> files = storage::backgroundStoreFileAccess();
  std::shared_ptr<device::DeviceHttp> deviceHttp = std::make_shared<device::BeastDeviceHttp>();
  // The time that guards double-clicks and ends undo offers; none: the steady clock.
  std::shared_ptr<loop::Clock> clock = nullptr;
};

// The core's side of the bridge: the services, the views on them, the command table and the
// pushes. Created, used and destroyed on the core loop; the shell posts every call here and
// carries pushes and replies back to its own thread.
class AppCore {
 public:
  AppCore(boost::asio::any_io_executor executor, AppEnvironment environment, bridge::PushSink push,
          AppTransports transports = {});
  AppCore(const AppCore&) = delete;
  AppCore& operator=(const AppCore&) = delete;
  ~AppCore();

  // Runs the command `name` with arguments given as JSON text.
  void command(std::string_view name, std::string_view argsJson, bridge::CommandReply reply);

  // Runs one message as the page posts it: {"command": ..., "args": {...}}.
  void receive(std::string_view message, bridge::CommandReply reply);

  // Calls done, on the core loop, with every view's state as one JSON object keyed by view name,
  // once the stored language and projects have been read and the machine's networks listed:
  // the complete first picture, which the shell hands to the page with the page itself. Never
  // called when the core goes away first.
  void whenStarted(std::function<void(std::string statesJson)> done);

  // Tries once more to save what earlier saves failed to bring to the disk, lets the saves that
  // are waiting or under way end, waiting at most `limit`, then calls done on the core loop
  // (never inside this call). Changes that still are not on disk then are named on standard
  // error with the data folder, since the window that showed their banner is closing.
  void finish(std::chrono::milliseconds limit, std::function<void()> done);

  [[nodiscard]] const bridge::CommandTable& commands() const noexcept { return m_commands; }
  [[nodiscard]] const view::RootView& root() const noexcept { return *m_root; }

 private:
  void addDiscoveryPage();
  void addProjectPage();
  void registerAppCommands();
  [[nodiscard]] boost::asio::awaitable<void> waitForSaves(std::chrono::milliseconds limit);
  // Names on standard error every store file whose last save failed.
  void reportUnsaved() const;
  [[nodiscard]] boost::asio::awaitable<void> listNetworks();
  [[nodiscard]] boost::asio::awaitable<void> deliverWhenStarted(
      std::function<void(std::string)> done);

  boost::asio::any_io_executor m_executor;
  AppEnvironment m_environment;
  PlatformService m_platform;
  std::shared_ptr<loop::Clock> m_clock;

  // The services, created once; every view below reads them and goes before them.
  storage::StorageService m_storage;
  storage::SaveRetry m_saveRetry;
  i18n::I18nService m_i18n;
  project::ProjectService m_projects;
  device::DeviceControl m_deviceControl;
  auth::CredentialService m_credentials;
  device::DeviceStateStore m_deviceStates;
  view::SignInForms m_signIn;
  view::Announcer m_announcer;
  discovery::DiscoveryService m_discovery;

  bridge::ViewRegistry m_views;
  bridge::CommandTable m_commands;
  std::unique_ptr<view::RootView> m_root;
  std::unique_ptr<view::DiscoveryPage> m_discoveryPage;
  std::unique_ptr<view::ProjectPage> m_projectPage;
  loop::Subscription m_languageSubscription;
  loop::Subscription m_tabSubscription;
  loop::OneShotValue<bool> m_networksListed;
  // Waits of the core's own may end after the core is gone (the program is closing); they
  // check this first.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace velmora::app
