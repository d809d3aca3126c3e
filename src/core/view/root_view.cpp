/*
 * Holds the state of the window frame and turns it into the JSON that the page draws. The
 * constructor subscribes to the storage and the announcer, and starts a coroutine that waits for
 * the stored projects, applies the start rule and then releases those waiting in startRuleApplied.
 * Page commands reach the view through registerCommands, which checks or converts their arguments
 * and calls the public methods or the storage. Changes of tab, storage status or announcement end
 * in m_changed, after which state() can be read afresh, since it keeps no result between calls.
 */
#include "core/view/root_view.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <system_error>
#include <boost/system/system_error.hpp>
#include <iostream>
#include <utility>

#include "core/i18n/translator.hpp"
#include "core/loop/spawn_detached.hpp"
#include "core/view/storage_messages.hpp"

namespace velmora::view {
namespace {

constexpr std::string_view PRODUCT_NAME = "Velmora";
// The footer link's text is a fixed brand line, spaces included, in every language.
constexpr std::string_view HOMEPAGE_TEXT = " powered by Orbanet ";

// The order matters: tabId and the root.selectTab handler both take index 0 as discovery and index
// 1 as project.
constexpr std::array<std::string_view, 2> TAB_IDS{"discovery", "project"};
constexpr std::size_t MAX_LANGUAGE_ARGUMENT_BYTES = 32;

constexpr std::string_view tabId(Tab tab) {
  return tab == Tab::Discovery ? TAB_IDS[0] : TAB_IDS[1];
}

// Each value is a language tag, the form that selectLanguage parses, so the page can send a chosen
// option back unchanged.
nlohmann::json languageOptions() {
  auto options = nlohmann::json::array();
  for (const auto& info : i18n::LANGUAGE_NAMES) {
    options.push_back({{"value", info.tag}, {"label", info.name}});
  }
  return options;
}

}  // namespace

// m_changed is declared before the two subscriptions, so it is ready when their callbacks call it
// and is destroyed after them. Keep that order in the class.
RootView::RootView(boost::asio::any_io_executor executor, i18n::I18nService& i18n,
                   project::ProjectService& projects, storage::StorageService& storage,
                   const app::PlatformService& platform, Announcer& announcer,
                   std::string homepageUrl, std::function<void()> changed)
    : m_i18n(i18n),
      m_projects(projects),
      m_storage(storage),
      m_platform(platform),
      m_announcer(announcer),
      m_homepageUrl(std::move(homepageUrl)),
      m_version(platform.getAppVersion()),
      m_changed(std::move(changed)),
      m_storageSubscription(
          storage.subscribeStatus([this](const storage::StorageStatus&) { m_changed(); })),
      m_announcerSubscription(announcer.subscribe([this] { m_changed(); })),
      m_startRuleApplied(executor) {
  // Started in the body, when all members exist, because the coroutine uses m_alive and
  // m_startRuleApplied.
  loop::spawnDetached(executor, applyStartRuleWhenLoaded());
}

RootView::~RootView() { *m_alive = false; }

boost::asio::awaitable<void> RootView::applyStartRuleWhenLoaded() {
  // The coroutine keeps only a weak pointer, so it does not prolong the view's life. The pointer
  // expires with the view, and after the wait no member may be touched before it is checked.
  const std::weak_ptr<bool> alive = m_alive;
  try {
    co_await m_projects.ready();
  } catch (const boost::system::system_error&) {
    // The project service went away before its read ended: the program is closing.
    co_return;
  }
  if (alive.expired()) co_return;
  applyStartRule();
  // Set after the rule has run, so a waiter sees the final first tab. It is also set when the rule
  // left the tab as it was.
  m_startRuleApplied.set(true);
}

boost::asio::awaitable<void> RootView::startRuleApplied() const {
  co_await m_startRuleApplied.wait();
}

void RootView::selectTab(Tab tab) {
  // The flag and the tab are stored before anyone is told, so m_changed and the listeners already
  // read the new values, and a start rule that runs later leaves the choice alone.
  m_switched = true;
  m_tab = tab;
  m_changed();
  m_tabListeners.invoke(tab);
}

loop::Subscription RootView::subscribeTab(std::function<void(Tab)> selected) {
  return m_tabListeners.add(std::move(selected));
}

void RootView::selectLanguage(std::string_view value) {
  if (const auto language = i18n::languageFromTag(value)) {
    m_i18n.setLanguage(*language);
  }
}

void RootView::openHomepage() const {
  // The callback captures nothing of the view, so it may run after the view is gone.
  m_platform.openExternal(m_homepageUrl, [](std::optional<std::string> failure) {
    if (failure) {
      std::cerr << "velmora: opening the homepage failed: " << *failure << '\n';
    }
  });
}

void RootView::applyStartRule() {
  // With two saved devices and no choice yet, the view moves from discovery to project. The tab
  // listeners are not told, because they hear only of tabs the user chose.
  if (!m_switched && !m_projects.devices().empty()) {
    m_tab = Tab::Project;
    m_changed();
  }
}

nlohmann::json RootView::state() const {
  const auto language = m_i18n.language();
  const auto t = i18n::translatorFor(language);
  auto tabs = nlohmann::json::array();
  for (const auto tab : {Tab::Discovery, Tab::Project}) {
    const auto id = std::string(tabId(tab));
    const auto label =
        tab == Tab::Discovery ? i18n::MessageKey("tab.discovery") : i18n::MessageKey("tab.project");
    tabs.push_back({{"id", id}, {"label", t(label, {})}, {"selected", tab == m_tab}});
  }
  // All texts come from the one translator made above, so a state never mixes languages. A version
  // "1.2" is shown as "v1.2", while an empty one stays empty instead of leaving a lone "v".
  return {
      {"lang", i18n::languageTag(language)},
      {"productName", PRODUCT_NAME},
      {"language",
       {{"label", t("language.label", {})},
        {"value", i18n::languageTag(language)},
        {"options", languageOptions()}}},
      {"tabs", std::move(tabs)},
      {"announcement", m_announcer.state()},
      {"saveProblem", saveProblemState(m_storage.status(), t)},
      {"notices", fileNoticesState(m_storage.status(), m_storage.folder().value_or(""), t)},
      {"footer",
       {{"homepageUrl", m_homepageUrl},
        {"homepageText", HOMEPAGE_TEXT},
        {"versionText", m_version.empty() ? std::string() : "v" + m_version}}},
  };
}

// The handlers capture this, so the table must not call them once the view is gone. Each one
// replies with null even when the argument led to no change.
void RootView::registerCommands(bridge::CommandTable& table) {
  table.add("root.selectTab",
            {bridge::ArgRule{.name = "tab", .kind = bridge::ArgKind::String, .maxBytes = 16, .oneOf = TAB_IDS}},
            [this](const nlohmann::json& args, bridge::CommandReply reply) {
              // The oneOf rule names just the two ids, so whatever is not the first is the project
              // tab.
              selectTab(args["tab"] == TAB_IDS[0] ? Tab::Discovery : Tab::Project);
              reply(bridge::CommandAnswer{nullptr});
            });
  table.add(
      "root.selectLanguage",
      {bridge::ArgRule{
          .name = "language", .kind = bridge::ArgKind::String, .maxBytes = MAX_LANGUAGE_ARGUMENT_BYTES}},
      [this](const nlohmann::json& args, bridge::CommandReply reply) {
        selectLanguage(args["language"].get<std::string>());
        reply(bridge::CommandAnswer{nullptr});
      });
  table.add("root.openHomepage", {}, [this](const nlohmann::json&, bridge::CommandReply reply) {
    openHomepage();
    reply(bridge::CommandAnswer{nullptr});
  });
  table.add("root.dismissNotice",
            {bridge::ArgRule{.name = "id", .kind = bridge::ArgKind::String, .maxBytes = 24}},
            [this](const nlohmann::json& args, bridge::CommandReply reply) {
              // Ids are the decimal numbers the state gave; any other text dismisses nothing.
              const auto& id = args["id"].get_ref<const std::string&>();
              std::uint64_t number = 0;
              const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
              // The whole text must be one number: "12" dismisses notice 12, while "12a" stops
              // early, and "", "-1" or a number beyond 64 bits gives an error. The largest 64-bit
              // number has 20 digits and so fits the limit of 24 bytes.
              if (error == std::errc{} && end == id.data() + id.size()) {
                m_storage.dismissNotice(number);
              }
              reply(bridge::CommandAnswer{nullptr});
            });
}

}  // namespace velmora::view
