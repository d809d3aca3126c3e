#include "shell/application.hpp"

#include <chrono>
#include <cstring>
#include <iostream>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/app/navigation_decision.hpp"
#include "core/app/platform_service.hpp"
#include "core/text/wipe.hpp"
#include "platform/local_networks.hpp"
#include "platform/preferred_languages.hpp"
#include "platform/system_keyring.hpp"
#include "platform/user_data_folder.hpp"
#include "shell/asset_scheme.hpp"
#include "shell/current_language.hpp"
#include "shell/gtk_thread.hpp"
#include "shell/start_page.hpp"
#include "shell/url_opener.hpp"
#include "shell/window_icon.hpp"

namespace velmora::shell {
namespace {

constexpr const char* MESSAGE_HANDLER = "velmora";
constexpr const char* PUSH_SCRIPT =
    "window.__velmoraPush && window.__velmoraPush(view, state, number);";
// Closing the window waits this long at most for saves that are under way.
constexpr std::chrono::milliseconds FINISH_LIMIT{3000};
// The memory a web process of ours is expected to stay within, and how often it checks.
constexpr guint MEMORY_LIMIT_MB = 100;
constexpr double MEMORY_POLL_SECONDS = 5;

using ReplyRef = std::shared_ptr<WebKitScriptMessageReply>;
using JscContextRef = std::shared_ptr<JSCContext>;

void answer(const ReplyRef& reply, const JscContextRef& context,
            const bridge::CommandOutcome& outcome) {
  if (const auto* refusal = std::get_if<bridge::CommandRefusal>(&outcome)) {
    webkit_script_message_reply_return_error_message(reply.get(), refusal->text.c_str());
    return;
  }
  const auto text = std::get<bridge::CommandAnswer>(outcome).value.dump(
      -1, ' ', false, nlohmann::json::error_handler_t::replace);
  auto value = GObjectPtr<JSCValue>::adopt(jsc_value_new_from_json(context.get(), text.c_str()));
  webkit_script_message_reply_return_value(reply.get(), value.get());
}

app::NavigationRequest navigationRequest(WebKitNavigationAction* action,
                                         WebKitPolicyDecisionType type) {
  const guint modifiers = webkit_navigation_action_get_modifiers(action);
  return app::NavigationRequest{
      .url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)),
      .kind = webkit_navigation_action_get_navigation_type(action) ==
                      WEBKIT_NAVIGATION_TYPE_LINK_CLICKED
                  ? app::NavigationKind::LinkClick
                  : app::NavigationKind::Other,
      .target = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION
                    ? app::NavigationTarget::NewView
                    : app::NavigationTarget::SameView,
      .mouseButton = webkit_navigation_action_get_mouse_button(action),
      .ctrl = (modifiers & GDK_CONTROL_MASK) != 0,
      .shift = (modifiers & GDK_SHIFT_MASK) != 0,
      .alt = (modifiers & GDK_ALT_MASK) != 0,
      .meta = (modifiers & (GDK_META_MASK | GDK_SUPER_MASK)) != 0,
  };
}

}  // namespace

Application::Application(AppConfig config, LaunchMode mode)
    : m_config(std::move(config)),
      m_mode(mode),
      m_app(GObjectPtr<GtkApplication>::adopt(
          gtk_application_new(m_config.identifier.c_str(), G_APPLICATION_NON_UNIQUE))) {
  // The core reads the stored data and lists the networks while the toolkit and the web engine
  // start, so that its first states are ready when the page asks for them.
  auto environment = coreEnvironment();
  m_languages = app::preferredLanguagesOf(environment);
  startCore(std::move(environment));
  m_startPage = std::make_unique<StartPage>(*m_core);
  g_signal_connect(m_app.get(), "activate", G_CALLBACK(+[](GtkApplication*, gpointer self) {
                     static_cast<Application*>(self)->activate();
                   }),
                   this);
}

Application::~Application() = default;

int Application::run() {
  // GApplication gets no arguments: the program has no options of its own for it to parse.
  char* argv[] = {const_cast<char*>("velmora"), nullptr};
  const int status = g_application_run(G_APPLICATION(m_app.get()), 1, argv);
  if (m_core) {
    m_core->stop(FINISH_LIMIT);
  }
  return status;
}

void Application::activate() {
  if (m_context) {
    return;
  }
  // The desktop's light or dark preference reaches the page through GTK's setting.
  m_colorScheme = std::make_unique<ColorSchemeFollower>();
  setUpWebContext(m_languages);
  // Under automation the window opens at once too: the engine connects to the driver only once
  // it runs, and the session's request for a browsing context is then answered with this view.
  openWindow(createWebView(m_mode));
}

app::AppEnvironment Application::coreEnvironment() const {
  app::AppEnvironment environment;
  environment.dataFolder = platform::userDataFolder();
  environment.preferredLanguages = platform::preferredLanguages();
  environment.currentLanguageTag = currentLanguageTag();
  environment.homepageUrl = m_config.homepageUrl;
  environment.listLocalNetworks = [] { return platform::listLocalNetworks(); };
  environment.keyring = platform::systemKeyring();
  environment.openUrl = [](std::string url, app::OpenUrlDone done) {
    runOnGtkThread([url = std::move(url), done = std::move(done)]() mutable {
      openWithDefaultHandler(url, std::move(done));
    });
  };
  return environment;
}

void Application::setUpWebContext(const std::vector<std::string>& languages) {
  // The page is small; a web process that grows well beyond it gives back what it can (caches,
  // garbage of the script) instead of waiting for the whole machine to run short.
  g_autoptr(WebKitMemoryPressureSettings) pressure = webkit_memory_pressure_settings_new();
  webkit_memory_pressure_settings_set_memory_limit(pressure, MEMORY_LIMIT_MB);
  webkit_memory_pressure_settings_set_conservative_threshold(pressure, 0.33);
  webkit_memory_pressure_settings_set_strict_threshold(pressure, 0.5);
  webkit_memory_pressure_settings_set_poll_interval(pressure, MEMORY_POLL_SECONDS);
  m_context = GObjectPtr<WebKitWebContext>::adopt(WEBKIT_WEB_CONTEXT(
      g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "memory-pressure-settings", pressure, nullptr)));
  webkit_network_session_set_memory_pressure_settings(pressure);
  // One local page that is never navigated away from, so the model's page cache stays empty.
  // Not the document viewer's model: it drops every resource that nothing holds at once, so the
  // script that the parser's look-ahead fetched was fetched again by the module loader.
  webkit_web_context_set_cache_model(m_context.get(), WEBKIT_CACHE_MODEL_DOCUMENT_BROWSER);
  registerAssetScheme(m_context.get(), [this](StartStatesAnswer answer) {
    m_startPage->requestStates(std::move(answer));
  });
  // The page's navigator.languages then matches the languages the core chose from.
  std::vector<const char*> list;
  for (const auto& tag : languages) list.push_back(tag.c_str());
  list.push_back(nullptr);
  webkit_web_context_set_preferred_languages(m_context.get(), list.data());
  // Nothing of the web view's own (cache, cookies, local storage) is kept on disk.
  m_session = GObjectPtr<WebKitNetworkSession>::adopt(webkit_network_session_new_ephemeral());

  m_content = GObjectPtr<WebKitUserContentManager>::adopt(webkit_user_content_manager_new());
  webkit_user_content_manager_register_script_message_handler_with_reply(m_content.get(),
                                                                         MESSAGE_HANDLER, nullptr);
  g_signal_connect(m_content.get(), "script-message-with-reply-received::velmora",
                   G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* value,
                                  WebKitScriptMessageReply* reply, gpointer self) -> gboolean {
                     static_cast<Application*>(self)->onScriptMessage(value, reply);
                     return TRUE;
                   }),
                   this);

  if (m_mode == LaunchMode::Automation) {
    webkit_web_context_set_automation_allowed(m_context.get(), TRUE);
    g_signal_connect(
        m_context.get(), "automation-started",
        G_CALLBACK(+[](WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
          auto* info = webkit_application_info_new();
          webkit_application_info_set_name(info, "Velmora");
          webkit_application_info_set_version(info, 0, 1, 0);
          webkit_automation_session_set_application_info(session, info);
          webkit_application_info_unref(info);
          g_signal_connect(
              session, "create-web-view",
              G_CALLBACK(+[](WebKitAutomationSession*, gpointer self) -> WebKitWebView* {
                auto* app = static_cast<Application*>(self);
                if (app->m_view != nullptr) {
                  return app->m_view;
                }
                auto* view = app->createWebView(LaunchMode::Automation);
                app->openWindow(view);
                return view;
              }),
              self);
        }),
        this);
  }
}

void Application::startCore(app::AppEnvironment environment) {
  m_core = std::make_unique<CoreHost>(std::move(environment),
                                      [this](ViewPush push) { deliverPush(push); });
}

WebKitWebView* Application::createWebView(LaunchMode mode) {
  const bool automation = mode == LaunchMode::Automation;
  auto* session = automation
                      ? webkit_web_context_get_network_session_for_automation(m_context.get())
                      : m_session.get();
  auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", m_context.get(),
                                            "network-session", session, "user-content-manager",
                                            m_content.get(), "is-controlled-by-automation",
                                            automation ? TRUE : FALSE, nullptr));
  auto* settings = webkit_web_view_get_settings(view);
  webkit_settings_set_enable_developer_extras(settings, FALSE);
  webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
  g_signal_connect(view, "decide-policy",
                   G_CALLBACK(+[](WebKitWebView*, WebKitPolicyDecision* decision,
                                  WebKitPolicyDecisionType type, gpointer self) -> gboolean {
                     return static_cast<Application*>(self)->onDecidePolicy(decision, type);
                   }),
                   this);
  // The page may ask to close its window (and WebDriver closes browsing contexts this way).
  g_signal_connect(view, "close", G_CALLBACK(+[](WebKitWebView*, gpointer self) {
                     auto* app = static_cast<Application*>(self);
                     if (app->m_window != nullptr) gtk_window_destroy(app->m_window);
                   }),
                   this);
  m_startPage->loadInto(view, m_config.startUrl);
  return view;
}

void Application::openWindow(WebKitWebView* view) {
  auto* window = GTK_WINDOW(gtk_application_window_new(m_app.get()));
  gtk_window_set_title(window, m_config.window.title.c_str());
  gtk_window_set_default_size(window, m_config.window.width, m_config.window.height);
  gtk_window_set_resizable(window, m_config.window.resizable ? TRUE : FALSE);
  // GTK 4 windows have no minimum size of their own; the size request of their child is one.
  gtk_widget_set_size_request(GTK_WIDGET(view), m_config.window.minWidth,
                              m_config.window.minHeight);
  gtk_window_set_child(window, GTK_WIDGET(view));
  m_window = window;
  m_view = view;
  m_background = std::make_unique<ThemeBackground>(window, view);
  setIconOnceLoaded(window, view, m_config.identifier);
  g_signal_connect(window, "destroy", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                     auto* app = static_cast<Application*>(self);
                     app->m_background.reset();
                     app->m_window = nullptr;
                     app->m_view = nullptr;
                   }),
                   this);
  if (m_holding) {
    // From now on the window keeps the application alive; closing it ends the program.
    g_application_release(G_APPLICATION(m_app.get()));
    m_holding = false;
  }
  gtk_window_present(window);
}

void Application::deliverPush(const ViewPush& push) {
  if (m_view == nullptr) {
    return;
  }
  // The state goes over as text that the page parses as JSON, not as a script literal: the
  // script stays the same for every push, so the engine compiles it once instead of keeping
  // compiled code for each of hundreds of states (a scan pushes one per probed address).
  GVariantDict arguments;
  g_variant_dict_init(&arguments, nullptr);
  g_variant_dict_insert_value(&arguments, "view", g_variant_new_string(push.view.c_str()));
  g_variant_dict_insert_value(&arguments, "state", g_variant_new_string(push.stateJson.c_str()));
  // A JavaScript number holds every push number exactly (the core counts below 2^53).
  g_variant_dict_insert_value(&arguments, "number",
                              g_variant_new_double(static_cast<double>(push.number)));
  webkit_web_view_call_async_javascript_function(m_view, PUSH_SCRIPT, -1,
                                                 g_variant_dict_end(&arguments), nullptr, nullptr,
                                                 nullptr, nullptr, nullptr);
}

void Application::onScriptMessage(JSCValue* value, WebKitScriptMessageReply* reply) {
  ReplyRef replyRef(webkit_script_message_reply_ref(reply), webkit_script_message_reply_unref);
  JscContextRef context(JSC_CONTEXT(g_object_ref(jsc_value_get_context(value))), g_object_unref);
  // A value that has no JSON form (a function, a cycle) arrives as "" and is refused as
  // malformed by the core.
  char* raw = jsc_value_to_json(value, 0);
  std::string message = raw != nullptr ? raw : "";
  if (raw != nullptr) {
    // The message may carry a password (sign-in): this copy is wiped before it is freed; the
    // core wipes the one handed on.
    text::wipeBytes(raw, std::strlen(raw));
    g_free(raw);
  }
  m_core->receive(std::move(message), [replyRef, context](bridge::CommandOutcome outcome) {
    answer(replyRef, context, outcome);
  });
}

gboolean Application::onDecidePolicy(WebKitPolicyDecision* decision,
                                     WebKitPolicyDecisionType type) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
    return FALSE;
  }
  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const auto request = navigationRequest(action, type);
  switch (app::decideNavigation(request)) {
    case app::NavigationDecision::Load:
      webkit_policy_decision_use(decision);
      return TRUE;
    case app::NavigationDecision::OpenExternally:
      openExternally(std::string(request.url));
      webkit_policy_decision_ignore(decision);
      return TRUE;
    case app::NavigationDecision::Ignore:
      webkit_policy_decision_ignore(decision);
      return TRUE;
  }
  return FALSE;
}

void Application::openExternally(const std::string& url) {
  openWithDefaultHandler(url, [url](std::optional<std::string> failure) {
    if (failure) std::cerr << "velmora: opening " << url << " failed: " << *failure << '\n';
  });
}

}  // namespace velmora::shell
