#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <string>
#include <vector>

#include "core/app/app_environment.hpp"

namespace velmora::app {

// The tag used when neither the preferred list nor the current locale names a language.
inline constexpr std::string_view DEFAULT_LANGUAGE_TAG = "en-US";

// The environment's preferred language tags, most preferred first; when there are none, the
// current locale's single tag, and when that is empty too, DEFAULT_LANGUAGE_TAG. The web view
// is given the same list, so that the page and the core agree.
[[nodiscard]] std::vector<std::string> preferredLanguagesOf(const AppEnvironment& environment);

// What the views need of the system beyond storage and devices: the application version,
// opening an address in the default handler, and the user's preferred languages.
class PlatformService {
 public:
  PlatformService(boost::asio::any_io_executor executor, const AppEnvironment& environment);

  // The application version; "" on any failure.
  [[nodiscard]] std::string getAppVersion() const noexcept;

  // Opens `url` with the system's default handler when its scheme is http, https, mailto or
  // tel; anything else is refused without reaching the system. done runs on the core loop with
  // none on success, else the reason.
  void openExternal(std::string url, OpenUrlDone done) const;

  // The preferred language tags, most preferred first; when there are none, the current
  // locale's single tag.
  [[nodiscard]] std::vector<std::string> preferredLanguages() const;

 private:
  boost::asio::any_io_executor m_executor;
  UrlOpener m_openUrl;
  std::vector<std::string> m_preferredLanguages;
};

}  // namespace velmora::app
