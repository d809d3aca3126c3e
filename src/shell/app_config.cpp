/*
 * Fills the configuration from constants, the program's version and the homepage macro, once the
 * start page is known to be embedded.
 */
#include "shell/app_config.hpp"

#include <stdexcept>

#include "assets/embedded_asset.hpp"
#include "core/app_version.hpp"
#include "core/app/navigation_decision.hpp"
#include "shell/asset_request.hpp"

namespace velmora::shell {

AppConfig buildAppConfig() {
  // Checked before anything is built, so a missing page stops the start with a clear error.
  if (assets::findAsset("/index.html") == nullptr) {
    throw std::runtime_error("the embedded page has no /index.html");
  }
  AppConfig config;
  config.productName = "Velmora";
  config.version = std::string(appVersion());
  config.identifier = "com.orbanet.velmora";
  config.homepageUrl = VELMORA_HOMEPAGE_URL;
  config.contentSecurityPolicy = std::string(CONTENT_SECURITY_POLICY);
  // The path must stay the one looked up above, or that check would cover a different page.
  config.startUrl = std::string(app::APP_ORIGIN) + "/index.html";
  config.window = WindowConfig{.label = "main", .title = "Velmora", .width = 900, .height = 700,
                               .minWidth = 360, .minHeight = 480};
  return config;
}

}  // namespace velmora::shell
