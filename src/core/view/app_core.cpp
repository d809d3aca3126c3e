#include "core/view/app_core.hpp"

#include <boost/asio/post.hpp>
#include <utility>

#include "core/i18n/translator.hpp"
#include "core/text/json_bounded.hpp"
#include "core/view/command_message.hpp"
#include "core/view/session_language.hpp"

namespace velmora::view {

AppCore::AppCore(boost::asio::any_io_executor executor, AppEnvironment environment, PushSink push,
                 AppSources sources)
    : m_executor(executor),
      m_environment(std::move(environment)),
      m_language(sources.language
                     ? std::move(sources.language)
                     : std::make_unique<SessionLanguage>(
                           PlatformService(executor, m_environment).preferredLanguages())),
      m_projects(sources.projects ? std::move(sources.projects)
                                  : std::make_unique<NoStoredProjects>()),
      m_platform(executor, m_environment),
      m_views(executor, std::move(push)) {
  ViewChannel& rootChannel = m_views.add("root", [this] { return m_root->state(); });
  m_root =
      std::make_unique<RootView>(*m_language, *m_projects, m_platform, m_environment.homepageUrl,
                                 [&rootChannel] { rootChannel.markDirty(); });
  // The two pages show only their title until their view models are built.
  addPlaceholderView("discovery", "tab.discovery");
  addPlaceholderView("project", "tab.project");
  m_language->onChange([this] { m_views.markAllDirty(); });
  m_root->registerCommands(m_commands);
  registerAppCommands();
}

AppCore::~AppCore() = default;

void AppCore::addPlaceholderView(std::string name, std::string titleKey) {
  m_views.add(std::move(name), [this, titleKey = std::move(titleKey)] {
    const auto t = i18n::translatorFor(m_language->language());
    return nlohmann::json{{"title", t(titleKey, {})}};
  });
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

void AppCore::command(std::string_view name, std::string_view argsJson, CommandReply reply) {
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
  const auto& command = std::get<CommandMessage>(parsed);
  m_commands.dispatch(command.name, command.args, std::move(reply));
}

void AppCore::finish(std::chrono::milliseconds /*limit*/, std::function<void()> done) {
  // Nothing is saved by the views themselves yet; the stores' pending saves join here.
  boost::asio::post(m_executor, std::move(done));
}

}  // namespace velmora::view
