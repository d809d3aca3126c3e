#pragma once

#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/app/app_environment.hpp"
#include "shell/app_config.hpp"
#include "shell/asset_scheme.hpp"
#include "shell/color_scheme_follower.hpp"
#include "shell/core_host.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/start_page.hpp"
#include "shell/theme_background.hpp"

namespace velmora::shell {

enum class LaunchMode : std::uint8_t { Normal, Automation };

// The GTK application: one window with the web view showing the embedded page, the bridge
// between the page and the core, and the navigation policy. It only translates between GTK and
// the core; every rule lives in the core.
class Application {
 public:
  Application(AppConfig config, LaunchMode mode);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  ~Application();

  // Runs until the window is closed, then lets the core finish. Returns the exit status.
  int run();

 private:
  void activate();
  [[nodiscard]] app::AppEnvironment coreEnvironment() const;
  void setUpWebContext(const std::vector<std::string>& languages);
  void startCore(app::AppEnvironment environment);
  [[nodiscard]] WebKitWebView* createWebView(LaunchMode mode);
  void openWindow(WebKitWebView* view);
  void deliverPush(const ViewPush& push);
  void onScriptMessage(JSCValue* value, WebKitScriptMessageReply* reply);
  [[nodiscard]] gboolean onDecidePolicy(WebKitPolicyDecision* decision,
                                        WebKitPolicyDecisionType type);
  void openExternally(const std::string& url);

  AppConfig m_config;
  LaunchMode m_mode;
  // The user's preferred languages, as the core chose from them; the page gets the same list.
  std::vector<std::string> m_languages;
  GObjectPtr<GtkApplication> m_app;
  GObjectPtr<WebKitWebContext> m_context;
  GObjectPtr<WebKitNetworkSession> m_session;
  GObjectPtr<WebKitUserContentManager> m_content;
  std::unique_ptr<CoreHost> m_core;
  std::unique_ptr<ColorSchemeFollower> m_colorScheme;
  std::unique_ptr<ThemeBackground> m_background;
  // Owned by the window; cleared when the window goes away.
  WebKitWebView* m_view = nullptr;
  GtkWindow* m_window = nullptr;
  bool m_holding = false;
  std::unique_ptr<StartPage> m_startPage;
};

}  // namespace velmora::shell
