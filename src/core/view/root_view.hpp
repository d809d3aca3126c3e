#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/i18n/i18n_service.hpp"
#include "core/loop/callback_list.hpp"
#include "core/loop/one_shot_value.hpp"
#include "core/loop/subscription.hpp"
#include "core/project/project_service.hpp"
#include "core/storage/storage_service.hpp"
#include "core/bridge/command_table.hpp"
#include "core/app/platform_service.hpp"
#include "core/view/announcer.hpp"

namespace velmora::view {

enum class Tab : std::uint8_t { Discovery, Project };

// The frame of the window: the product name, the language select, the two tabs, the footer
// with the homepage link and the version, the banner of failed saves and the notices of store
// files set aside at start. Lives on the core loop.
class RootView {
 public:
  // changed is called after every change of what the view shows, a change of the language
  // excepted: every view hears of that from the language service itself.
  RootView(boost::asio::any_io_executor executor, i18n::I18nService& i18n,
           project::ProjectService& projects, storage::StorageService& storage,
           const app::PlatformService& platform, Announcer& announcer,
           std::string homepageUrl, std::function<void()> changed);
  RootView(const RootView&) = delete;
  RootView& operator=(const RootView&) = delete;
  ~RootView();

  // The user chose a tab (also the one already shown): from now on the start rule stays away.
  void selectTab(Tab tab);

  // Switches the language when value is one of the five codes; anything else is ignored.
  void selectLanguage(std::string_view value);

  // Opens the homepage in the default browser without waiting; a failure goes to standard
  // error and changes nothing on screen.
  void openHomepage() const;

  // Completes once the stored projects are in and the start rule has chosen the first tab, so
  // that a first picture of the window never shows a tab that changes a moment later. Throws
  // boost::system::system_error when the view goes away first.
  [[nodiscard]] boost::asio::awaitable<void> startRuleApplied() const;

  // Tells `selected` of every tab the user chooses, also the one already shown.
  [[nodiscard]] loop::Subscription subscribeTab(std::function<void(Tab)> selected);

  [[nodiscard]] Tab tab() const noexcept { return m_tab; }
  [[nodiscard]] bool switched() const noexcept { return m_switched; }

  // The view state as the page renders it.
  [[nodiscard]] nlohmann::json state() const;

  // Adds root.selectTab, root.selectLanguage, root.openHomepage and root.dismissNotice.
  void registerCommands(bridge::CommandTable& table);

 private:
  // Opens the project tab once the stored projects are in, unless the user chose a tab first
  // or the active project holds no device. Applied once.
  void applyStartRule();
  [[nodiscard]] boost::asio::awaitable<void> applyStartRuleWhenLoaded();

  i18n::I18nService& m_i18n;
  project::ProjectService& m_projects;
  storage::StorageService& m_storage;
  const app::PlatformService& m_platform;
  const Announcer& m_announcer;
  std::string m_homepageUrl;
  std::string m_version;
  std::function<void()> m_changed;
  Tab m_tab = Tab::Discovery;
  bool m_switched = false;
  // The wait for the stored projects may end after the view is gone; it checks this first.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  loop::CallbackList<Tab> m_tabListeners;
  loop::Subscription m_storageSubscription;
  loop::Subscription m_announcerSubscription;
  loop::OneShotValue<bool> m_startRuleApplied;
};

}  // namespace velmora::view
