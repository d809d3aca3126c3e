#include "core/app/app_core.hpp"

#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <exception>
#include <utility>

#include "core/bridge/command_message.hpp"
#include "core/i18n/translator.hpp"
#include "core/loop/spawn_detached.hpp"
#include "core/text/json_bounded.hpp"

namespace velmora::app {
namespace {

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
      m_storage(executor, m_environment.dataFolder, std::move(transports.files)),
      m_i18n(executor, m_storage, m_platform.preferredLanguages()),
      m_projects(executor, m_storage),
      m_deviceControl(transports.deviceHttp),
      m_deviceStates(m_deviceControl),
      m_discovery(transports.deviceHttp, networkLister(m_environment)),
      m_views(executor, std::move(push)) {
  // The views are registered in the order in which the start handshake pushes them.
  bridge::ViewChannel& rootChannel = m_views.add("root", [this] { return m_root->state(); });
  m_root = std::make_unique<view::RootView>(executor, m_i18n, m_projects, m_platform,
                                            m_environment.homepageUrl,
                                            [&rootChannel] { rootChannel.markDirty(); });
  addDiscoveryPage();
  addProjectPage();
  // Every view shows texts of the current language.
  m_languageSubscription = m_i18n.subscribe([this](i18n::Language) { m_views.markAllDirty(); });
  m_root->registerCommands(m_commands);
  registerAppCommands();
}

AppCore::~AppCore() = default;

void AppCore::addDiscoveryPage() {
  bridge::ViewChannel& channel =
      m_views.add("discovery", [this] { return m_discoveryPage->state(); });
  m_discoveryPage = std::make_unique<view::DiscoveryPage>(
      m_executor, view::DiscoveryPageServices{m_discovery, m_deviceStates, m_projects, m_i18n},
      [&channel] { channel.markDirty(); });
  m_discoveryPage->registerCommands(m_commands);
  loop::spawnDetached(m_executor, m_discoveryPage->loadNetworks());
}

void AppCore::addProjectPage() {
  bridge::ViewChannel& channel = m_views.add("project", [this] { return m_projectPage->state(); });
  m_projectPage = std::make_unique<view::ProjectPage>(
      m_executor, view::ProjectPageServices{m_deviceStates, m_projects, m_i18n},
      [&channel] { channel.markDirty(); });
  m_projectPage->registerCommands(m_commands);
}

void AppCore::registerAppCommands() {
  // The page's script has started (or started again after a reload): it gets every state.
  m_commands.add("app.ready", {}, [this](const nlohmann::json&, bridge::CommandReply reply) {
    m_views.pushAll();
    reply(bridge::CommandAnswer{nullptr});
  });
  m_commands.add("app.version", {}, [this](const nlohmann::json&, bridge::CommandReply reply) {
    reply(bridge::CommandAnswer{m_platform.getAppVersion()});
  });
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
  const auto& command = std::get<bridge::CommandMessage>(parsed);
  m_commands.dispatch(command.name, command.args, std::move(reply));
}

void AppCore::finish(std::chrono::milliseconds limit, std::function<void()> done) {
  auto task = [](AppCore& core, std::chrono::milliseconds limit,
                 std::function<void()> done) -> boost::asio::awaitable<void> {
    const auto executor = core.m_executor;
    try {
      co_await core.waitForSaves(limit);
    } catch (const std::exception&) {
      // Whatever stopped the wait, closing goes on: done must come.
      loop::reportEscapedException(std::current_exception());
    }
    // Posted, so that done may destroy the core without pulling it from under a caller.
    boost::asio::post(executor, std::move(done));
  };
  loop::spawnDetached(m_executor, task(*this, limit, std::move(done)));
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
