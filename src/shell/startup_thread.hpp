#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "shell/app_config.hpp"

namespace velmora::shell {

inline constexpr std::size_t STARTUP_STACK_BYTES = 8 * 1024 * 1024;

// Why the configuration could not be built.
struct ThreadNotCreated {
  std::string reason;  // the system's reason
};
struct BuildPanicked {};

using StartupResult = std::variant<AppConfig, ThreadNotCreated, BuildPanicked>;

// Runs build on a new thread with an 8 MiB stack and waits for it to end.
[[nodiscard]] StartupResult buildOnStartupThread(const std::function<AppConfig()>& build);

}  // namespace velmora::shell
