/*
 * Passes the process environment to languagesFromEnvironment, which alone decides the tags and
 * their order.
 */
#include "platform/preferred_languages.hpp"

#include "platform/linux/locale_languages.hpp"

namespace velmora::platform {

std::vector<std::string> preferredLanguages() {
  return languagesFromEnvironment(processEnvironment());
}

}  // namespace velmora::platform
