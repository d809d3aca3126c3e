#pragma once

#include <optional>
#include <string>

namespace velmora::shell {

// Opens url with the system's default handler. Runs on the GTK thread; returns the system's
// reason on failure. The caller has checked the scheme.
[[nodiscard]] std::optional<std::string> openWithDefaultHandler(const std::string& url);

}  // namespace velmora::shell
