#pragma once

#include <webkit/webkit.h>

#include <optional>
#include <string>

#include "shell/asset_scheme.hpp"
#include "shell/core_host.hpp"

namespace velmora::shell {

// The page the web view starts with: the embedded start page carrying the views' first states.
// The first one goes straight into the view, with states asked for as soon as the core runs, so
// that neither a request of the asset scheme nor a trip through the core stands between the web
// process's start and the page's first paint. Later ones (a reload, a navigation by WebDriver)
// come through the asset scheme and get the states of that moment.
class StartPage {
 public:
  // Asks `core` for the states at once; `core` outlives this object.
  explicit StartPage(CoreHost& core);
  StartPage(const StartPage&) = delete;
  StartPage& operator=(const StartPage&) = delete;
  ~StartPage();

  // Loads the start page at `url` into `view`, once the states are in or, if the core takes
  // longer than the limit, without them: the page then waits for the core's pushes. Call it
  // once; a view that goes away before then is left alone.
  void loadInto(WebKitWebView* view, std::string url);

  // The asset scheme's source of states for the start pages it serves: current ones from the
  // core, or none after the limit.
  void requestStates(StartStatesAnswer answer);

 private:
  void loadWhenReady();
  void load(const std::optional<std::string>& states);

  CoreHost& m_core;
  std::optional<std::string> m_earlyStates;
  GWeakRef m_view;
  std::string m_url;
  bool m_viewGiven = false;
  bool m_limitPassed = false;
  bool m_loaded = false;
};

}  // namespace velmora::shell
