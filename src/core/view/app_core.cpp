/*
 * Creates the services, the pages and the command table, and ties them together. A page that
 * changes marks its channel dirty, and the view registry gets the state through the function
 * registered with that channel. Commands come in as a name with JSON arguments or as one whole
 * message, and both ways end in the same dispatch. Start-up and closing are coroutines on the
 * core's executor: one waits for the first reads before it delivers all states, the other gives
 * saves a limited time to end.
 */
#include "core/view/app_core.hpp"

#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/system_error.hpp>
#include <exception>
#include <utility>

#include "core/i18n/translator.hpp"
#include "core/loop/spawn_detached.hpp"
#include "core/text/json_bounded.hpp"
#include "core/view/command_message.hpp"

namespace velmora::view {
namespace {

discovery::NetworkLister networkLister(const AppEnvironment& environment) {
  // Without a lister in the environment, discovery gets one that succeeds with an empty list, so
  // it has something to call in either case.
  if (environment.listLocalNetworks) return environment.listLocalNetworks;
  return [] { return platform::LocalNetworksResult{std::vector<net::LocalNetwork>{}}; };
}

}  // namespace

// The environment parameter is moved from early on, so later initialisers read m_environment,
// which must therefore be declared before the members that use it.
AppCore::AppCore(boost::asio::any_io_executor executor, AppEnvironment environment, PushSink push,
                 AppTransports transports)
    : m_executor(executor),
      m_environment(std::move(environment)),
      m_platform(executor, m_environment),
      m_storage(executor, m_environment.dataFolder, std::move(transports.files)),
      m_i18n(executor, m_storage, m_platform.preferredLanguages()),
      m_projects(executor, m_storage),
      m_deviceControl(transports.deviceHttp),
      m_deviceStates(m_deviceControl),
      m_discovery(transports.deviceHttp, networkLister(m_environment)),
      m_views(executor, std::move(push)),
      m_networksListed(executor) {
  // The views are registered in the order in which the start handshake pushes them.
  ViewChannel& rootChannel = m_views.add("root", [this] { return m_root->state(); });
  // The state function registered above dereferences m_root, so no state may be asked for before
  // this assignment. The callback keeps a reference to the channel, which must stay in place while
  // further views are added. The two pages below follow the same pattern.
  m_root = std::make_unique<RootView>(executor, m_i18n, m_projects, m_platform,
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
  ViewChannel& channel = m_views.add("discovery", [this] { return m_discoveryPage->state(); });
  m_discoveryPage = std::make_unique<DiscoveryPage>(
      m_executor, DiscoveryPageServices{m_discovery, m_deviceStates, m_projects, m_i18n},
      [&channel] { channel.markDirty(); });
  m_discoveryPage->registerCommands(m_commands);
  loop::spawnDetached(m_executor, listNetworks());
}

boost::asio::awaitable<void> AppCore::listNetworks() {
  // Taken before the wait, while the core surely exists. The coroutine may resume after the core
  // is destroyed, and then no member may be touched.
  const std::weak_ptr<bool> alive = m_alive;
  co_await m_discoveryPage->loadNetworks();
  // This is reached after a listing that reported a failure too, since loadNetworks keeps that as
  // the page's error and returns. Otherwise whenStarted would go on waiting.
  if (!alive.expired()) m_networksListed.set(true);
}

void AppCore::addProjectPage() {
  ViewChannel& channel = m_views.add("project", [this] { return m_projectPage->state(); });
  m_projectPage = std::make_unique<ProjectPage>(
      m_executor, ProjectPageServices{m_deviceStates, m_projects, m_i18n},
      [&channel] { channel.markDirty(); });
  m_projectPage->registerCommands(m_commands);
}

void AppCore::registerAppCommands() {
  // The page's script has started (or started again after a reload): it gets every state.
  m_commands.add("app.ready", {}, [this](const nlohmann::json&, CommandReply reply) {
    m_views.pushAll();
    reply(CommandAnswer{nullptr});
  });
  m_commands.add("app.version", {}, [this](const nlohmann::json&, CommandReply reply) {
    reply(CommandAnswer{m_platform.getAppVersion()});
  });
}

void AppCore::whenStarted(std::function<void(std::string statesJson)> done) {
  loop::spawnDetached(m_executor, deliverWhenStarted(std::move(done)));
}

boost::asio::awaitable<void> AppCore::deliverWhenStarted(std::function<void(std::string)> done) {
  const std::weak_ptr<bool> alive = m_alive;
  // The three reads run side by side since the services were created; these waits only
  // collect them.
  try {
    co_await m_i18n.ready();
    // The core may go away during each wait, so this is checked again before the next member is
    // used.
    if (alive.expired()) co_return;
    co_await m_projects.ready();
    if (alive.expired()) co_return;
    const bool listed = co_await m_networksListed.wait();
    (void)listed;
  } catch (const boost::system::system_error&) {
    // A service went away before its start-up ended: the program is closing.
    co_return;
  }
  // When the core is gone, or a wait above ended with a system error, done is not called at all.
  if (!alive.expired()) done(dumpState(m_views.states()));
}

void AppCore::command(std::string_view name, std::string_view argsJson, CommandReply reply) {
  // The size is checked before parsing, so that no time or memory goes into a text that is refused
  // anyway.
  if (argsJson.size() > MAX_COMMAND_MESSAGE_BYTES) {
    reply(CommandRefusal{"message too large"});
    return;
  }
  auto args = text::parseJsonBounded(argsJson, MAX_COMMAND_MESSAGE_DEPTH);
  if (!args) {
    reply(CommandRefusal{"arguments must be a JSON object"});
    return;
  }
  m_commands.dispatch(name, *args, std::move(reply));
}

void AppCore::receive(std::string_view message, CommandReply reply) {
  auto parsed = parseCommandMessage(message);
  if (auto* refusal = std::get_if<CommandRefusal>(&parsed)) {
    reply(std::move(*refusal));
    return;
  }
  // This refers into parsed, which has to live until dispatch returns.
  const auto& command = std::get<CommandMessage>(parsed);
  m_commands.dispatch(command.name, command.args, std::move(reply));
}

void AppCore::finish(std::chrono::milliseconds limit, std::function<void()> done) {
  // The lambda captures nothing and takes all it needs as parameters: those are kept in the
  // coroutine's frame, whereas captures would vanish with the lambda when finish returns. The core
  // itself is passed by reference and must outlive the wait.
  auto task = [](AppCore& core, std::chrono::milliseconds limit,
                 std::function<void()> done) -> boost::asio::awaitable<void> {
    // Copied before the wait, so that posting done reads nothing from the core.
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
  // With a limit of 2000 ms, saves that end after 300 ms end the wait then; slower ones are given
  // up at 2000 ms. The operator resumes only when both sides have ended, so whenIdle has to
  // respond to being cancelled for the limit to hold.
  boost::asio::steady_timer timer(m_executor, limit);
  // Whichever ends first cancels the other.
  const auto first =
      co_await (m_storage.whenIdle() || timer.async_wait(boost::asio::use_awaitable));
  (void)first;
}

}  // namespace velmora::view
