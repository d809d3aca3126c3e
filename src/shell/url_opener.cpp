#include "shell/url_opener.hpp"

#include <memory>
#include <utility>

#include "core/app/external_url.hpp"
#include "shell/web_painting.hpp"
#include "shell/web_script_engine.hpp"

namespace velmora::shell {
namespace {

void launched(GObject* /*source*/, GAsyncResult* result, gpointer data) {
  const std::unique_ptr<OpenDone> done(static_cast<OpenDone*>(data));
  g_autoptr(GError) error = nullptr;
  if (g_app_info_launch_default_for_uri_finish(result, &error)) {
    (*done)(std::nullopt);
  } else {
    (*done)(error != nullptr ? std::string(error->message) : std::string("unknown failure"));
  }
}

}  // namespace

GObjectPtr<GAppLaunchContext> launchContextForOtherPrograms() {
  auto context = GObjectPtr<GAppLaunchContext>::adopt(g_app_launch_context_new());
  for (const char* variable : {PAINT_ON_PROCESSOR_VARIABLE, SCRIPT_COMPILER_VARIABLE}) {
    g_app_launch_context_unsetenv(context.get(), variable);
  }
  return context;
}

void openWithDefaultHandler(const std::string& url, OpenDone done) {
  // Checked again here, so that no path into this function can hand the system another scheme.
  if (!app::isOpenableUrl(url)) {
    done("this address may not be opened");
    return;
  }
  // Started asynchronously: finding the handler and starting it can take a while (a browser's
  // first start, a slow disk), and the window must go on drawing meanwhile.
  const auto context = launchContextForOtherPrograms();
  g_app_info_launch_default_for_uri_async(url.c_str(), context.get(), nullptr, launched,
                                          new OpenDone(std::move(done)));
}

}  // namespace velmora::shell
