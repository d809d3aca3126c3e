#pragma once

#include <string>

namespace velmora::shell {

// The application's fixed configuration, built once at start.
struct WindowConfig {
  std::string label;
  std::string title;
  int width = 0;
  int height = 0;
  // The smallest size the window can be shrunk to: the narrow layout stays usable down to it.
  int minWidth = 0;
  int minHeight = 0;
  bool resizable = true;
};

struct AppConfig {
  std::string productName;
  std::string version;
  std::string identifier;
  std::string homepageUrl;
  std::string contentSecurityPolicy;
  std::string startUrl;
  WindowConfig window;
};

// Builds the configuration. Throws when the embedded page lacks its start page, which only a
// broken build can cause.
[[nodiscard]] AppConfig buildAppConfig();

}  // namespace velmora::shell
