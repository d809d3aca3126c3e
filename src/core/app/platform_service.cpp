/*
 * Answers the views' questions about version and languages and passes addresses to the opener
 * given at start. The language list is settled once in the constructor, while each outcome of
 * opening an address returns through the executor.
 */
#include "core/app/platform_service.hpp"

#include <boost/asio/post.hpp>
#include <exception>
#include <utility>

#include "core/app/external_url.hpp"
#include "core/app_version.hpp"

namespace velmora::app {

PlatformService::PlatformService(boost::asio::any_io_executor executor,
                                 const AppEnvironment& environment)
    : m_executor(std::move(executor)),
      m_openUrl(environment.openUrl),
      m_preferredLanguages(preferredLanguagesOf(environment)) {}

std::string PlatformService::getAppVersion() const noexcept {
  // Building the string may allocate and throw, which would end the program in a noexcept
  // function.
  try {
    return std::string(appVersion());
  } catch (...) {
    return {};
  }
}

void PlatformService::openExternal(std::string url, OpenUrlDone done) const {
  // Posting keeps done from running inside openExternal, even for a refusal, and brings an answer
  // from another thread back to the core loop.
  auto finish = [executor = m_executor,
                 done = std::move(done)](std::optional<std::string> failure) mutable {
    boost::asio::post(executor, [done = std::move(done), failure = std::move(failure)]() mutable {
      if (done) {
        done(std::move(failure));
      }
    });
  };
  if (!isOpenableUrl(url)) {
    finish("this address may not be opened");
    return;
  }
  if (!m_openUrl) {
    finish("no handler for addresses");
    return;
  }
  m_openUrl(std::move(url), std::move(finish));
}

std::vector<std::string> preferredLanguagesOf(const AppEnvironment& environment) {
  if (!environment.preferredLanguages.empty()) {
    return environment.preferredLanguages;
  }
  if (!environment.currentLanguageTag.empty()) {
    return {environment.currentLanguageTag};
  }
  return {std::string(DEFAULT_LANGUAGE_TAG)};
}

std::vector<std::string> PlatformService::preferredLanguages() const {
  return m_preferredLanguages;
}

}  // namespace velmora::app
