#include "core/app/app_core.hpp"

#include <array>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/system_error.hpp>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <utility>

#include "core/bridge/command_message.hpp"
#include "core/i18n/translator.hpp"
#include "core/loop/spawn_detached.hpp"
#include "core/text/json_bounded.hpp"
#include "core/text/wipe.hpp"

namespace velmora::app {
namespace {

// The views that the page shows, each pushed and acknowledged by this name.
constexpr std::array<std::string_view, 3> VIEW_NAMES{"root", "discovery", "project"};
// Push numbers stay exact in JavaScript.
constexpr std::int64_t MAX_PUSH_NUMBER = (std::int64_t{1} << 53) - 1;

net::NetworkLister networkLister(const AppEnvironment& environment) {
  if (environment.listLocalNetworks) return environment.listLocalNetworks;
  return [] { return net::LocalNetworksResult{std::vector<net::LocalNetwork>{}}; };
}

}  // namespace

AppCore::AppCore(boost::asio::any_io_executor executor, AppEnvironment environment,
                 bridge::PushSink push, AppTransports transports)
    : m_executor(executor),
      m_environment(std::move(environment)),
      m_platform(executor, m_environment),
      m_clock(transports.clock ? std::move(transports.clock)
                               : std::make_shared<loop::SteadyClock>(executor)),
      m_storage(executor, m_environment.dataFolder, std::move(transports.files)),
      m_saveRetry(executor, m_storage),
      m_i18n(executor, m_storage, m_platform.preferredLanguages()),
      m_projects(executor, m_storage),
      m_deviceControl(transports.deviceHttp),
      m_credentials(m_environment.keyring),
      m_deviceStates(m_deviceControl, m_credentials.memory()),
      m_signIn(m_credentials, m_deviceStates),
      m_discovery(transports.deviceHttp, networkLister(m_environment)),
      m_views(executor, std::move(push)),
      m_networksListed(executor) {
  // The views are registered in the order in which the start handshake pushes them.
  bridge::ViewChannel& rootChannel = m_views.add("root", bridge::headOnly([this] { return m_root->state(); }));
  m_root = std::make_unique<view::RootView>(executor, m_i18n, m_projects, m_storage, m_platform,
                                            m_announcer, m_environment.homepageUrl,
                                            [&rootChannel] { rootChannel.markDirty(); });
  addDiscoveryPage();
  addProjectPage();
  // A first click on a delete or remove button does not wait on a page that the user has left.
  m_tabSubscription = m_root->subscribeTab([this](view::Tab tab) {
    if (tab != view::Tab::Project) m_projectPage->disarm();
  });
  // Every view shows texts of the current language.
  m_languageSubscription = m_i18n.subscribe([this](i18n::Language) {
    m_announcer.clear();
    m_views.markAllDirty();
  });
  m_root->registerCommands(m_commands);
  registerAppCommands();
}

AppCore::~AppCore() = default;

void AppCore::addDiscoveryPage() {
  bridge::ViewChannel& channel =
      m_views.add("discovery", bridge::headOnly([this] { return m_discoveryPage->state(); }));
  m_discoveryPage = std::make_unique<view::DiscoveryPage>(
      m_executor,
      view::DiscoveryPageServices{m_discovery, m_deviceStates, m_projects, m_i18n, m_signIn,
                                  m_announcer},
      [&channel] { channel.markDirty(); });
  m_discoveryPage->registerCommands(m_commands);
  loop::spawnDetached(m_executor, listNetworks());
}

boost::asio::awaitable<void> AppCore::listNetworks() {
  const std::weak_ptr<bool> alive = m_alive;
  co_await m_discoveryPage->loadNetworks();
  if (!alive.expired()) m_networksListed.set(true);
}

void AppCore::addProjectPage() {
  bridge::ViewChannel& channel = m_views.add("project", [this] { return m_projectPage->viewState(); });
  m_projectPage = std::make_unique<view::ProjectPage>(
      m_executor,
      view::ProjectPageServices{m_deviceStates, m_projects, m_i18n, m_signIn, m_announcer,
                                *m_clock},
      [&channel] { channel.markDirty(); });
  m_projectPage->registerCommands(m_commands);
}

void AppCore::registerAppCommands() {
  // The page's script has started (or started again after a reload): it gets every state.
  m_commands.add("app.ready", {}, [this](const nlohmann::json&, bridge::CommandReply reply) {
    m_views.pushAll();
    reply(bridge::CommandAnswer{nullptr});
  });
  // The page has taken in a push; the view's next push may go.
  m_commands.add(
      "view.ack",
      {bridge::ArgRule{
           .name = "view", .kind = bridge::ArgKind::String, .maxBytes = 16, .oneOf = VIEW_NAMES},
       bridge::ArgRule{.name = "number",
                       .kind = bridge::ArgKind::Integer,
                       .minValue = 1,
                       .maxValue = MAX_PUSH_NUMBER}},
      [this](const nlohmann::json& args, bridge::CommandReply reply) {
        m_views.acknowledge(args["view"].get<std::string>(), args["number"].get<std::uint64_t>());
        reply(bridge::CommandAnswer{nullptr});
      });
  m_commands.add("app.version", {}, [this](const nlohmann::json&, bridge::CommandReply reply) {
    reply(bridge::CommandAnswer{m_platform.getAppVersion()});
  });
}

void AppCore::whenStarted(std::function<void(std::string statesJson)> done) {
  loop::spawnDetached(m_executor, deliverWhenStarted(std::move(done)));
}

boost::asio::awaitable<void> AppCore::deliverWhenStarted(std::function<void(std::string)> done) {
  const std::weak_ptr<bool> alive = m_alive;
  // The three reads run side by side since the services were created; these waits only
  // collect them. The projects count once the start rule has chosen the tab from them.
  try {
    co_await m_i18n.ready();
    if (alive.expired()) co_return;
    co_await m_root->startRuleApplied();
    if (alive.expired()) co_return;
    const bool listed = co_await m_networksListed.wait();
    (void)listed;
  } catch (const boost::system::system_error&) {
    // A service went away before its start-up ended: the program is closing.
    co_return;
  }
  if (!alive.expired()) done(bridge::dumpState(m_views.states()));
}

void AppCore::command(std::string_view name, std::string_view argsJson,
                      bridge::CommandReply reply) {
  if (argsJson.size() > bridge::MAX_COMMAND_MESSAGE_BYTES) {
    reply(bridge::CommandRefusal{"message too large"});
    return;
  }
  auto args = text::parseJsonBounded(argsJson, bridge::MAX_COMMAND_MESSAGE_DEPTH);
  if (!args) {
    reply(bridge::CommandRefusal{"arguments must be a JSON object"});
    return;
  }
  m_commands.dispatch(name, *args, std::move(reply));
}

void AppCore::receive(std::string_view message, bridge::CommandReply reply) {
  auto parsed = bridge::parseCommandMessage(message);
  if (auto* refusal = std::get_if<bridge::CommandRefusal>(&parsed)) {
    reply(std::move(*refusal));
    return;
  }
  auto& command = std::get<bridge::CommandMessage>(parsed);
  m_commands.dispatch(command.name, command.args, std::move(reply));
  // A command may carry a password (sign-in); its handler has taken what it needs.
  text::wipeStrings(command.args);
}

void AppCore::finish(std::chrono::milliseconds limit, std::function<void()> done) {
  auto task = [](AppCore& core, std::chrono::milliseconds limit,
                 std::function<void()> done) -> boost::asio::awaitable<void> {
    const auto executor = core.m_executor;
    try {
      core.m_storage.retryUnsaved();
      co_await core.waitForSaves(limit);
      core.reportUnsaved();
    } catch (const std::exception&) {
      // Whatever stopped the wait, closing goes on: done must come.
      loop::reportEscapedException(std::current_exception());
    }
    // Posted, so that done may destroy the core without pulling it from under a caller.
    boost::asio::post(executor, std::move(done));
  };
  loop::spawnDetached(m_executor, task(*this, limit, std::move(done)));
}

void AppCore::reportUnsaved() const {
  const std::string folder =
      m_environment.dataFolder ? m_environment.dataFolder->string() : std::string{"(none)"};
  for (const storage::SaveFailure& failure : m_storage.status().failures) {
    std::fprintf(stderr, "velmora: the last changes could not be saved to %s in %s: %s\n",
                 failure.fileName.c_str(), folder.c_str(), failure.reason.c_str());
  }
}

boost::asio::awaitable<void> AppCore::waitForSaves(std::chrono::milliseconds limit) {
  using namespace boost::asio::experimental::awaitable_operators;
  boost::asio::steady_timer timer(m_executor, limit);
  // Whichever ends first cancels the other.
  const auto first =
      co_await (m_storage.whenIdle() || timer.async_wait(boost::asio::use_awaitable));
  (void)first;
}

}  // namespace velmora::app
