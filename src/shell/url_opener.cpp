#include "shell/url_opener.hpp"

#include <gio/gio.h>

#include "core/app/external_url.hpp"

namespace velmora::shell {

std::optional<std::string> openWithDefaultHandler(const std::string& url) {
  // Checked again here, so that no path into this function can hand the system another scheme.
  if (!app::isOpenableUrl(url)) {
    return "this address may not be opened";
  }
  g_autoptr(GError) error = nullptr;
  if (!g_app_info_launch_default_for_uri(url.c_str(), nullptr, &error)) {
    return error != nullptr ? std::string(error->message) : std::string("unknown failure");
  }
  return std::nullopt;
}

}  // namespace velmora::shell
