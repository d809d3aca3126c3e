#include "shell/start_page.hpp"

#include <chrono>
#include <memory>
#include <utility>

#include "shell/asset_request.hpp"
#include "shell/gobject_ptr.hpp"
#include "shell/gtk_thread.hpp"

namespace velmora::shell {
namespace {

// How long a start page waits for the core's first states (the stored language and projects,
// the networks) at most; past it, the page comes without them and asks the core itself.
constexpr std::chrono::milliseconds STATES_LIMIT{1500};

}  // namespace

StartPage::StartPage(CoreHost& core) : m_core(core) {
  g_weak_ref_init(&m_view, nullptr);
  m_core.whenStarted([this](std::string states) {
    if (m_loaded) return;
    m_earlyStates = std::move(states);
    loadWhenReady();
  });
}

StartPage::~StartPage() { g_weak_ref_clear(&m_view); }

void StartPage::loadInto(WebKitWebView* view, std::string url) {
  g_weak_ref_set(&m_view, view);
  m_url = std::move(url);
  m_viewGiven = true;
  runOnGtkThreadAfter(STATES_LIMIT, [this] {
    m_limitPassed = true;
    loadWhenReady();
  });
  loadWhenReady();
}

void StartPage::loadWhenReady() {
  if (!m_viewGiven || m_loaded || (!m_earlyStates && !m_limitPassed)) {
    return;
  }
  m_loaded = true;
  load(std::exchange(m_earlyStates, std::nullopt));
}

void StartPage::load(const std::optional<std::string>& states) {
  auto view = GObjectPtr<WebKitWebView>::adopt(
      static_cast<WebKitWebView*>(g_weak_ref_get(&m_view)));
  g_weak_ref_set(&m_view, nullptr);
  if (!view) {
    return;
  }
  auto page = answerAssetRequest("/index.html");
  if (page.status != 200) {
    // The asset scheme answers with the failure the way it does for any other file.
    webkit_web_view_load_uri(view.get(), m_url.c_str());
    return;
  }
  if (states) {
    page.body = withStartStates(std::move(page.body), *states);
  }
  g_autoptr(GBytes) bytes = g_bytes_new(page.body.data(), page.body.size());
  // The page's address is its own: its origin, its base for relative addresses, its reload.
  webkit_web_view_load_bytes(view.get(), bytes, "text/html", "utf-8", m_url.c_str());
}

void StartPage::requestStates(StartStatesAnswer answer) {
  // Whichever comes first, the states or the limit, answers; the other finds nothing to do.
  auto pending = std::make_shared<StartStatesAnswer>(std::move(answer));
  auto give = [pending](std::optional<std::string> states) {
    if (auto once = std::exchange(*pending, nullptr)) once(std::move(states));
  };
  m_core.whenStarted([give](std::string states) { give(std::move(states)); });
  runOnGtkThreadAfter(STATES_LIMIT, [give] { give(std::nullopt); });
}

}  // namespace velmora::shell
